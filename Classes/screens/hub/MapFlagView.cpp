/*
 * Draws one big map's flag on the world map and opens its level screen when touched. The owner
 * supplies the id, the open state and the star counts through the setters; setMapBigId() also
 * works out the red dot, which later changes to stars or rewards need refreshNotice() to update. A
 * touch on an open flag moves any running tutorial on, records the map as current and then
 * requests the level screen.
 */
#include "screens/hub/MapFlagView.h"
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"

#include "app/BaseLayer.h"
#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/StringUtil.h"
#include "data/config/LevelStarConfig.h"
#include "data/config/LevelStarDat.h"
#include "data/model/MapData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;

namespace {
const Color3B kNameColour(230, 200, 162);
const Color3B kNameOffColour(199, 199, 199);
}  // namespace

MapFlagView* MapFlagView::create() {
  auto* view = new MapFlagView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool MapFlagView::init() {
  if (!ui::Widget::init()) return false;
  ui::Widget* model = ScreenHost::templateOf("UI/MapFlagView.json");
  if (!model) return false;
  m_root = model->clone();
  if (!m_root) return false;
  addChild(m_root);
  // The view takes over the layout's anchor and size, and the layout is then pinned to the view's
  // origin, so placing the view is like placing the original layout.
  setAnchorPoint(m_root->getAnchorPoint());
  setSize(m_root->getSize());
  m_root->setPosition(Vec2(0, 0));
  m_root->setAnchorPoint(Vec2(0, 0));
  m_flagButton = ui::Helper::requireWidgetAs<ui::Button>(m_root, "flag_button");
  m_starImg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "star_img");
  m_starLabel = ui::Helper::requireWidgetAs<ui::Label>(m_root, "star_label");
  m_nameLabel = ui::Helper::requireWidgetAs<ui::Label>(m_root, "name_label");
  m_nameBg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "map_name_bg");
  m_noticeImg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "notice_img");
  m_noticeLabel = ui::Helper::requireWidgetAs<ui::LabelBMFont>(m_root, "notice_label");
  if (m_nameLabel) UIUtil::setUILabelBasicAttr(m_nameLabel, "hanti.ttf", 24, kNameColour);
  if (m_flagButton) m_flagButton->addTouchEventListener(this, ui::toucheventselector(&MapFlagView::onFlagTouched));
  if (m_noticeImg) {
    m_noticeImg->setVisible(false);
    // The action is started once here; refreshNotice() only switches the visibility.
    m_noticeImg->runAction(UIUtil::getRedPointNoticeAction());
  }
  return true;
}

void MapFlagView::setMapBigId(int id) {
  // The id must be stored before refreshNotice(), which looks up tiers and stars by it.
  m_mapBigId = id;
  if (m_nameLabel) m_nameLabel->setText(ResourceHelper::getBigMapName(id));
  refreshNotice();
}

void MapFlagView::setFlagEnable(bool enable) {
  // Only the looks and m_enable change: a closed flag stays touchable, so that onFlagTouched() can
  // answer with a message.
  m_enable = enable;
  if (m_flagButton) {
    m_flagButton->loadTextureNormal(enable ? "UI/map_960/map_flag01.png" : "UI/map_960/map_flag00.png");
  }
  if (m_nameLabel) UIUtil::setUILabelColor(m_nameLabel, enable ? kNameColour : kNameOffColour);
  if (m_nameBg) UIUtil::setUIImageViewGrayscaleEnable(m_nameBg, !enable);
}

void MapFlagView::setStarNum(int stars, int total) {
  if (m_starLabel) m_starLabel->setText(StringUtil::stringWithFormat("%d/%d", stars, total));
}

bool MapFlagView::bCanGetStarReward(int tier) const {
  LevelStarDat* row = GetLevelStarConfig()->getInfoByID(m_mapBigId, tier);
  MapData* map = GetGameData()->getMapData();
  // A tier without a config row counts as not reachable; the target itself is enough, as 20 stars
  // meet a target of 20.
  return row && map && map->getGainedStar(m_mapBigId) >= row->getTargetStar();
}

void MapFlagView::refreshNotice() {
  MapData* map = GetGameData()->getMapData();
  bool show = false;
  for (int t = 0; t < 3 && map && !show; ++t) {
    if (!GetLevelStarConfig()->getInfoByID(m_mapBigId, t)) continue;
    // A tier counts when the map's rewards are not finished, the tier is not below the next reward
    // index and its stars are reached. With index 1, targets 10, 20 and 30 and 25 stars, tier 0 is
    // passed over and tier 1 lights the dot and ends the loop.
    show = !map->bReward(m_mapBigId) && t >= map->getRewardIndex(m_mapBigId) && bCanGetStarReward(t);
  }
  if (m_noticeImg) m_noticeImg->setVisible(show);
  if (show && m_noticeLabel) m_noticeLabel->setText("1");
}

void MapFlagView::confirmFreewillTutorial() {
  QuestData* quest = GetGameData()->getQuestsData()->getCurMainQuest();
  FreewillTutorialData* guide = HubTutorial::guide();
  // Applies only on big map 2, while the guide is running and the current main quest's state is at
  // most 1.
  if (!quest || quest->getQuestState() > 1 || !guide || !guide->isInTutorial() || m_mapBigId != 2) return;
  // Each of these steps jumps to its own sub-step; other steps are left as they are.
  switch (guide->getStep()) {
    case 9: guide->setSubStep(20); break;
    case 10: guide->setSubStep(26); break;
    case 8: guide->setSubStep(14); break;
    default: break;
  }
}

void MapFlagView::onFlagTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  ScreenHost* host = BaseLayer::getScreenHost();
  if (!m_enable) {
    if (host) host->showMsg(LocalizationUtil::getInstance()->getDataByKey("SelectLevel_NotOpen"));
    return;
  }
  if (HubTutorial::inMainTutorial()) HubTutorial::moveOn();
  // The current map is set before the level screen is requested, so the choice is in place when
  // that screen starts.
  GetGameData()->getMapData()->setCurrentMapBigId(m_mapBigId);
  confirmFreewillTutorial();
  if (host) host->setNextState(kGameStateSelectLevel, 0);
}
