/*
 * Builds one level button from a shared layout template and shows the level's number, icon, stars
 * and tries. loadMap has to run before setStarNum, which depends on the big map stored there.
 * Enabled and selected states are set separately by the owner, and a released touch is passed to
 * the SelectLevelLayer held as user data.
 */
#include "screens/hub/LevelIconView.h"
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/TutorialData.h"

#include "app/ScreenHost.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/StringUtil.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/GameData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/hub/SelectLevelLayer.h"

using namespace engine;

namespace {
constexpr int kFadeTag = 3301;
}

LevelIconView* LevelIconView::create() {
  auto* view = new LevelIconView;
  // The view is autoreleased only once init has succeeded; a failed one is deleted directly and
  // the caller gets null.
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool LevelIconView::init() {
  if (!ui::Widget::init()) return false;
  ui::Widget* model = ScreenHost::templateOf("UI/LevelIconView.json");
  if (!model) return false;
  // Cloned so that changes to this view do not reach the template other views are made from.
  m_root = model->clone();
  if (!m_root) return false;
  m_root->setPosition(Vec2(0, 0));
  m_root->setTouchEnabled(false);
  addChild(m_root);
  m_button = ui::Helper::requireWidgetAs<ui::Button>(m_root, "level_button");
  m_name = ui::Helper::requireWidgetAs<ui::Label>(m_root, "level_name");
  m_background = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "background");
  m_icon = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "icon");
  for (int k = 0; k < 3; ++k) {
    m_stars[k] = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, StringUtil::stringWithFormat("star%d", k));
    m_starBgs[k] = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, StringUtil::stringWithFormat("star_bg%d", k));
    m_times[k] = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, StringUtil::stringWithFormat("timeimg%d", k));
    if (m_times[k]) m_times[k]->setVisible(false);
  }
  // Only the button is required; the other parts are tested for null where they are used.
  if (!m_button) return false;
  m_button->setTouchEnabled(true);
  m_button->setPressedActionEnabled(false);
  m_button->addTouchEventListener(this, ui::toucheventselector(&LevelIconView::onButtonTouched));
  setIsEnable(false);
  setIsSelected(false);
  setAnchorPoint(Vec2(0, 0));
  setSize(m_root->getSize());
  return true;
}

void LevelIconView::loadMap(int bigMap, int level) {
  m_bigMap = bigMap;
  m_level = level;
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(MapData::makeMapId(1, bigMap, level));
  // Without a row or an icon name the picture stays as it was.
  if (row && m_icon && !row->getMapIcon().empty()) m_icon->loadTexture(row->getMapIcon() + ".png");
  // From the second big map on, every third level gets the other button picture: 2-6 does, 2-5 and
  // 1-6 do not.
  bool second = bigMap != 1 && level % 3 == 0;
  m_button->loadTextureNormal(second ? "UI/level_960/leveldi_2.png" : "UI/level_960/leveldi_1.png");
  if (m_name) m_name->setText(StringUtil::stringWithFormat("%d-%d", bigMap, level));
  setTag(level);
  // Made once and reused, so that loading another level does not stack a second sprite.
  if (!m_story) {
    m_story = Sprite::create("UI/level_960/icon_story.png");
    if (m_story) {
      const Size& s = m_button->getSize();
      // Offsets from the button's middle: a button of 100 by 80 puts the sprite at x = -25 + 13 +
      // 50 = 38 and y = -20 + 40 = 20.
      m_story->setPosition(Vec2(s.width * -0.25f + 13, s.height * -0.25f) + Vec2(s.width / 2, s.height / 2));
      m_button->addChild(m_story, 10);
    }
  }
  MapData* map = GetGameData()->getMapData();
  LevelData* story = map->getLevelDetailData(MapData::makeMapId(1, bigMap, level));
  if (m_story) m_story->setVisible(story && story->isStoryMode());
  LevelData* hard = map->getLevelDetailData(MapData::makeMapId(2, bigMap, level));
  for (int k = 0; k < 3; ++k) {
    if (!m_times[k]) continue;
    m_times[k]->setVisible(hard && hard->isLevelEnable());
    if (hard && hard->isLevelEnable()) {
      // The marks fill from the left: with 2 plays left, marks 0 and 1 use the first picture and
      // mark 2 the other.
      m_times[k]->loadTexture(k < hard->getCanPlayCount() ? "UI/level_960/challengetimes1.png"
                                                          : "UI/level_960/challengetimes0.png");
    }
  }
}

void LevelIconView::setStarNum(int stars) {
  for (int k = 0; k < 3; ++k) {
    // The first big map has one mode, so one star.
    bool firstMap = m_bigMap == 1;
    if (m_starBgs[k]) m_starBgs[k]->setVisible(!firstMap || k == 1);
    // On the first big map any count above 0 lights just the middle star; elsewhere 2 stars light
    // numbers 0 and 1.
    if (m_stars[k]) m_stars[k]->setVisible(firstMap ? (k == 1 && stars > 0) : k < stars);
  }
}

void LevelIconView::setIsEnable(bool enable) {
  // Stored as well because onButtonTouched checks it for itself.
  m_enable = enable;
  m_root->setEnabled(enable);
  m_root->setBright(enable);
}

void LevelIconView::setIsSelected(bool selected) {
  m_selected = selected;
  if (!m_background) return;
  // Stops a running fade first, so selecting twice does not leave two at work.
  m_background->stopActionByTag(kFadeTag);
  if (selected) {
    m_background->loadTexture("UI/level_960/leveldi_light.png");
    Action* fade = RepeatForever::create(
        Sequence::create({FadeTo::create(0.5f, 122), FadeTo::create(0.5f, 255)}));
    fade->setTag(kFadeTag);
    m_background->runAction(fade);
  } else {
    m_background->loadTexture("UI/level_960/leveldi_shadow.png");
    // The fade may have stopped anywhere between 122 and 255, so full opacity is restored.
    m_background->setOpacity(255);
  }
}

void LevelIconView::onButtonTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_enable) return;
  PopUpAnimationLayer::playButtonSound();
  // The cast is unchecked: user data must be null or point to a SelectLevelLayer.
  if (auto* screen = static_cast<SelectLevelLayer*>(getUserData())) screen->selectLevel(m_level);
}
