/*
 * Runs the level choice for one big map: a strip of level icons, three difficulty modes, an info
 * panel and the star-reward tiers. MapData holds the current big map, level and mode; selectLevel
 * and onModeBtnTouched write the choice there and call refreshLevelInfo, which redraws from it.
 * init must succeed first, since it fills the icon pool and finds the widgets later code uses
 * unchecked. refresh lays out the strip before scrolling it, because the scroll range depends on
 * the new inner width. The star tiers go their own way, from refreshRewardStar to setRewardStatus,
 * sharing m_claimableTier.
 */
#include "screens/hub/SelectLevelLayer.h"
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"

#include <algorithm>

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/UIUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/StrengthView.h"
#include "app/widgets/ObjView.h"
#include "data/config/LevelStarConfig.h"
#include "data/config/LevelStarDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/LevelData.h"
#include "data/model/LuckyData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "engine/Array.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "screens/hub/HubTutorial.h"
#include "screens/hub/LevelIconView.h"
#include "screens/hub/LuckyView.h"

using namespace engine;

namespace {
// Builds numbered widget names, image paths and number texts; the format must take exactly one
// int.
std::string fmt(const char* f, int v) { return StringUtil::stringWithFormat(f, v); }
}  // namespace

SelectLevelLayer::~SelectLevelLayer() {
  // Gives back the reference taken in init. The null check is needed because init can fail before
  // the pool is made.
  if (m_icons) m_icons->release();
  if (m_freewillHint) m_freewillHint->release();
}

ui::Label* SelectLevelLayer::label(const std::string& name) const { return getWidget<ui::Label>(name); }

// Returns null for any index outside the pool, and also before the pool exists.
LevelIconView* SelectLevelLayer::getIcon(int index) const {
  if (!m_icons || index < 0 || index >= static_cast<int>(m_icons->count())) return nullptr;
  return dynamic_cast<LevelIconView*>(m_icons->objectAtIndex(index));
}

// Puts the looping battle animation on the start button's picture. The tag marks it, so calling
// this again adds no second copy.
void SelectLevelLayer::activityUIAnimation() {
  Node* picture = m_startBtn ? m_startBtn->getVirtualRenderer() : nullptr;
  if (!picture || picture->getChildByTag(kStartAniTag)) return;
  auto* ani = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId("animation/ui_main.chr",
                                                                                             nullptr);
  if (!ani) return;
  ani->setTag(kStartAniTag);
  // Centres the animation on the picture, whose children are placed from its lower left corner.
  ani->setPosition(Vec2(picture->getContentSize().width / 2, picture->getContentSize().height / 2));
  picture->addChild(ani);
  ani->playAniByName("ui_battle", true);
}

bool SelectLevelLayer::init() {
  if (!BaseLayer::init() || !loadLayout("SelectLevelView")) return false;
  m_returnBtn = getWidget<ui::Button>("return_btn");
  m_startBtn = getWidget<ui::Button>("start_btn");
  m_rushBtn = getWidget<ui::Button>("rush_btn");
  m_strip = getWidget<ui::ScrollView>("level_scrollview");
  getWidgetByName("panel");
  // These four widgets are required, and later code uses the strip and the rush button without
  // checks. Everything else in the layout is optional and tested where it is used.
  if (!m_returnBtn || !m_startBtn || !m_rushBtn || !m_strip) return false;
  m_strip->setDirection(ui::ScrollViewDir::Horizontal);
  m_returnBtn->addTouchEventListener(this, ui::toucheventselector(&SelectLevelLayer::onExitBtnTouched));
  m_startBtn->addTouchEventListener(this, ui::toucheventselector(&SelectLevelLayer::onStartBtnTouched));
  m_rushBtn->addTouchEventListener(this, ui::toucheventselector(&SelectLevelLayer::onRushBtnTouched));
  activityUIAnimation();
  if (auto* replay = getWidget<ui::Button>("replay_btn")) {
    replay->addTouchEventListener(this, ui::toucheventselector(&SelectLevelLayer::onReplayBtnTouched));
  }
  LocalizationUtil* l = LocalizationUtil::getInstance();
  for (int mode = 1; mode <= 3; ++mode) {
    m_modeBtns[mode - 1] = getWidget<ui::Button>(fmt("difficult%d_btn", mode));
    if (m_modeBtns[mode - 1]) {
      // Mode buttons carry their mode, 1 to 3, while the array holding them counts from 0.
      // onModeBtnTouched reads the mode back from the tag.
      m_modeBtns[mode - 1]->setTag(mode);
      m_modeBtns[mode - 1]->addTouchEventListener(this, ui::toucheventselector(&SelectLevelLayer::onModeBtnTouched));
    }
    if (ui::Label* name = label(fmt("difficult%d_label", mode))) name->setText(ResourceHelper::getModeName(mode));
  }
  // Widget names count tiers from 1, but tags, m_tierIcons and the star configuration count from
  // 0; hence the t - 1 here and the tier + 1 in setRewardStatus.
  for (int t = 1; t <= kStarTiers; ++t) {
    if (ui::Widget* panel = w(fmt("reward%d_item_panel", t))) {
      if ((m_tierIcons[t - 1] = ObjView::create())) {
        m_tierIcons[t - 1]->setScale(0.4f);
        m_tierIcons[t - 1]->setPosition(Vec2(panel->getSize().width / 2, panel->getSize().height / 2));
        panel->addChild(m_tierIcons[t - 1]);
      }
    }
    if (auto* b = getWidget<ui::Button>(fmt("reward%d_btn", t))) {
      b->setTag(t - 1);
      b->addTouchEventListener(this, ui::toucheventselector(&SelectLevelLayer::onRewardTouched));
    }
    for (const char* f : {"reward_val%d_label", "target_val%d_label"}) {
      if (ui::Label* v = label(fmt(f, t))) {
        UIUtil::setUILabelBasicAttr(v, "comic sans ms.ttf", 18, Color3B(255, 255, 255));
        UIUtil::setUILabelBoldStroke(v, Color3B(0, 0, 0), 3, 1);
      }
    }
  }
  struct Text { const char* name; const char* key; };
  for (const Text& t : {Text{"info_title0", "SelectLevel_StrengthCost"}, Text{"info_title1", "SelectLevel_RecommandCombat"},
                        Text{"info_title3", "SelectLevel_MyCombat"}, Text{"info_title4", "SelectLevel_VipBuy_Txt"},
                        Text{"win_label", "SelectLevel_ChallengeWin"}, Text{"rush_label", "SelectLevel_Rush"},
                        // The star tiers' heading takes the star-reward title: "VIP_RewardTitle" is
                        // the VIP rows' title, formatted with a level.
                        Text{"owned_star_title_label", "StarReward_Title"}}) {
    if (ui::Label* v = label(t.name)) v->setText(l->getDataByKey(t.key));
  }
  if (ui::Label* v = label("info_title3")) {
    UIUtil::setUILabelBasicAttr(v, "comic sans ms.ttf", 20, Color3B(123, 213, 43));
    UIUtil::setUILabelShadow(v, Size(0, -3));
    UIUtil::setUILabelBold(v, 1);
  }
  if (ui::Label* v = label("reward_desc")) {
    UIUtil::setUILabelBasicAttr(v, "Arial Black.ttf", 20, Color3B(255, 255, 255));
    UIUtil::setUILabelBoldStroke(v, Color3B(0, 0, 0), 2, 1);
  }
  if (ui::Label* v = label("win_label")) UIUtil::setUILabelBasicAttr(v, "comic sans ms.ttf", 24, Color3B(255, 255, 255));
  if (ui::Widget* host = getWidgetByName("strength_panel")) {
    if ((m_strength = StrengthView::create())) host->addChild(m_strength);
  }
  if (ui::Widget* host = getWidgetByName("lucky_panel")) {
    if ((m_lucky = LuckyView::create())) host->addChild(m_lucky);
  }
  // The pool starts empty; resizeCache then creates the first batch. It is retained because the
  // layer uses it for its whole life.
  m_icons = Array::createWithCapacity(kInitialIcons);
  m_icons->retain();
  resizeCache();
  return true;
}

// Grows the pool and never shrinks it. If an icon cannot be created it stops early and keeps what
// it has, so callers must check the count again.
void SelectLevelLayer::resizeCache() {
  // The pool doubles (16, 32, ...) so every big map reuses the same icons.
  int want = std::max<int>(kInitialIcons, m_icons->count() * 2);
  while (static_cast<int>(m_icons->count()) < want) {
    LevelIconView* icon = LevelIconView::create();
    if (!icon) return;
    icon->setUserData(this);
    m_icons->addObject(icon);
  }
}

void SelectLevelLayer::update(float) {
  if (m_strength) m_strength->refresh();
}

// refreshLevelInfo must come before jumpToCurrentLevel, which reads the inner width set there.
void SelectLevelLayer::refresh() {
  if (m_lucky) m_lucky->refresh();
  if (m_strength) m_strength->refresh();
  refreshLevelInfo();
  jumpToCurrentLevel();
}

// Redraws the screen for the current big map, level and mode. It also writes to MapData: a mode
// that is not open for the level is replaced by a lower one before the info panel is filled.
void SelectLevelLayer::refreshLevelInfo() {
  MapData* map = GetGameData()->getMapData();
  int big = map->getCurrentMapBigId();
  int level = map->getCurrentLevelId();
  LocalizationUtil* l = LocalizationUtil::getInstance();
  if (auto* head = getWidget<ui::ImageView>("map_img")) head->loadTexture(fmt("UI/level_960/scene_head%d.png", big));
  // Title pictures are loaded only for big maps 1 to 13; for others the title keeps its last
  // picture.
  if (big >= 1 && big <= 13) {
    if (auto* title = getWidget<ui::ImageView>("title_img")) title->loadTexture(fmt("UI/level_960/title_%d.png", big));
  }
  if (ui::Label* s = label("star_label")) {
    s->setText(StringUtil::stringWithFormat("%d/%d", map->getGainedStar(big), map->getTotalStar(big)));
  }
  for (int mode = 2; mode <= 3; ++mode) {
    for (const char* f : {"difficult%d_btn", "difficult%d_label", "difficult%d_star_img"}) {
      if (ui::Widget* v = w(fmt(f, mode))) {
        // Big map 1 has only the first mode, so the controls of modes 2 and 3 are hidden and
        // disabled there.
        v->setVisible(big != 1);
        v->setEnabled(big != 1);
      }
    }
  }
  // The strip: cached icons, 162 apart; its inner width ends at the last
  // enabled icon (levels open in order, so those are the first ones).
  m_strip->removeAllChildrenWithCleanup(false);
  int count = map->getLevelNum(big);
  while (static_cast<int>(m_icons->count()) < count) {
    size_t before = m_icons->count();
    resizeCache();
    // When icon creation fails the pool stops growing; without this exit the loop would never end.
    // The loops below are therefore bounded by the pool as well as by the level count.
    if (m_icons->count() == before) break;
  }
  int enabled = 0;
  // A level without data counts as not enabled.
  auto levelEnabled = [map, big](int mode, int lv) {
    LevelData* d = map->getLevelDetailData(MapData::makeMapId(mode, big, lv));
    return d && d->isLevelEnable();
  };
  for (int i = 1; i <= count && i <= static_cast<int>(m_icons->count()); ++i) {
    LevelIconView* icon = getIcon(i - 1);
    icon->loadMap(big, i);
    icon->setStarNum(map->getLevelStar(big, i));
    // Level 1 is at x 0, level 2 at 162 and level 3 at 324. jumpToCurrentLevel works out the same
    // positions, so both must use kIconSpacing.
    icon->setPosition(Vec2(kIconSpacing * (i - 1), 0));
    m_strip->addChild(icon);
    // A level is open on the strip if any of its three modes is open, whatever mode is chosen now.
    bool on = levelEnabled(1, i) || levelEnabled(2, i) || levelEnabled(3, i);
    icon->setIsEnable(on);
    icon->setIsSelected(false);
    if (on) ++enabled;
  }
  // The last icon needs its own width and not a full step: with 5 enabled icons the width is 162 *
  // 4 = 648 plus one icon. With none enabled it is 0.
  float inner = enabled > 0 ? kIconSpacing * (enabled - 1) + iconWidth() : 0;
  m_strip->setInnerContainerSize(Size(inner, m_strip->getSize().height));
  for (int i = 0; i < count && i < static_cast<int>(m_icons->count()); ++i) {
    // The selected icon is found by its tag and not by its position in the pool.
    if (getIcon(i)->getTag() == level) getIcon(i)->setIsSelected(true);
  }
  // Steps down from the chosen mode to the highest one open for this level. If mode 3 is chosen
  // but only 1 is open, it tries 3, then 2, and ends at 1; mode 1 is also the result when none is
  // open.
  int mode = map->getCurrentModeId();
  while (mode >= 1 && !levelEnabled(mode, level)) --mode;
  if (mode < 1) mode = 1;
  // Stored so that the rest of the screen, and the next refresh, use the mode that is really
  // shown.
  map->setCurrentModeId(mode);
  // Each mode button is 108 below the one before: mode 1 puts the marker at y 137, mode 2 at 29
  // and mode 3 at -79.
  if (ui::Widget* marker = w("leftbar_select_bg")) marker->setPosition(Vec2(-6, 245 - mode * 108));
  for (int j = 1; j <= 3; ++j) {
    LevelData* d = map->getLevelDetailData(MapData::makeMapId(j, big, level));
    if (!d) continue;
    // A mode that is not open has its name greyed; its button still answers touches and explains
    // the lock.
    if (ui::Label* name = label(fmt("difficult%d_label", j))) UIUtil::setUILabelGrayscaleEnable(name, !d->isLevelEnable());
    if (ui::Widget* star = w(fmt("difficult%d_star_img", j))) star->setVisible(big != 1 && d->isLevelComplete());
  }
  // The id is made from the corrected mode, so the level data and the table row below belong
  // together.
  int mapId = MapData::makeMapId(mode, big, level);
  LevelData* current = map->getLevelDetailData(mapId);
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(mapId);
  ui::Widget* win = w("win_panel");
  ui::Widget* info = w("levelinfo_panel");
  auto show = [this](const char* name, bool on) {
    if (ui::Widget* v = w(name)) v->setVisible(on);
  };
  // A closed level shows the win panel in place of the info panel; the player's combat value is
  // hidden separately. The info texts are not updated, since they are out of sight.
  if (current && current->isLevelClose()) {
    if (win) win->setVisible(true);
    if (info) info->setVisible(false);
    show("info_title3", false);
    show("info_value3", false);
  } else if (current) {
    if (ui::Label* v = label("info_value4")) v->setText(fmt("%d", current->getCanBuyCount()));
    if (win) win->setVisible(false);
    if (info) info->setVisible(true);
    show("info_title3", true);
    show("info_value3", true);
    bool complete = current->isLevelComplete();
    // Rushing needs a completed level; the count badge also needs at least one rush left.
    m_rushBtn->setEnabled(complete);
    m_rushBtn->setBright(complete);
    int rushes = GetGameData()->getPlayerData()->getLevelRushNum();
    show("rush_num_bg", complete && rushes >= 1);
    if (ui::Label* v = label("rush_num")) v->setText(fmt("%d", rushes));
    // Level data and table row are looked up separately, so a missing row leaves the costs and
    // loot unfilled but not the rest of the panel.
    if (row) {
      if (ui::Label* v = label("info_value0")) v->setText(fmt("%d", row->getStrength()));
      if (ui::Label* v = label("info_value1")) v->setText(fmt("%d", row->getCombatValue()));
    }
    if (CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup()) {
      if (ui::Label* v = label("info_value3")) v->setText(fmt("%d", group->getCombatValue()));
    }
    // The second info line is about remaining plays and is hidden in mode 1. The fourth, on extra
    // plays that can be bought, belongs to mode 2 alone.
    show("info_value2", mode != 1);
    show("info_title2", mode != 1);
    show("info_title4", mode == 2);
    show("info_value4", mode == 2);
    if (mode == 2) {
      if (ui::Label* v = label("info_value2")) v->setText(fmt("%d", current->getCanPlayCount()));
      if (ui::Label* v = label("info_title2")) v->setText(l->getDataByKey("SelectLevel_RemainTime"));
    } else if (mode == 3) {
      if (ui::Label* v = label("info_value2")) v->setText("1");
      if (ui::Label* v = label("info_title2")) v->setText(l->getDataByKey("SelectLevel_CanPlayCount"));
    }
    if (row) {
      refreshLimit(row);
      // Mode 3 promises a fixed reward, so its heading differs from the drop heading of modes 1
      // and 2; refreshLoot makes the same split.
      if (ui::Label* v = label("loot_title")) v->setText(l->getDataByKey(mode == 3 ? "SelectLevel_Reward" : "SelectLevel_Drop"));
      refreshLoot(mode, row);
    }
  }
  checkFreewillTutorial();
}

// One area serves three cases: a class limit, a luck reward, or nothing. The limit comes first, so
// a level with both shows only the limit.
void SelectLevelLayer::refreshLimit(MapInfoDat* row) {
  LocalizationUtil* l = LocalizationUtil::getInstance();
  auto show = [this](const char* name, bool on) {
    if (ui::Widget* v = w(name)) v->setVisible(on);
  };
  ui::Label* title = label("limit_title");
  // With a condition the luck widgets are hidden and up to two class pictures are shown. If only
  // one class is listed, limit_img1 is shown and limit_img2 is hidden.
  if (row->getCondition() > 0) {
    if (title) {
      title->setText(l->getDataByKey("SelectLevel_Limit"));
      title->setVisible(true);
    }
    show("reward_img", false);
    show("reward_value", false);
    show("reward_desc", false);
    std::vector<int> classes = row->getLimitClasses();
    for (int k = 0; k < 2; ++k) {
      auto* img = getWidget<ui::ImageView>(fmt("limit_img%d", k + 1));
      if (!img) continue;
      bool on = static_cast<int>(classes.size()) > k;
      img->setVisible(on);
      if (on) img->loadTexture(ResourceHelper::getCardClassMainImgName(classes[k]));
    }
    return;
  }
  show("limit_img1", false);
  show("limit_img2", false);
  // No limit and no luck to gain: the title goes too, leaving the area empty.
  if (row->getGainLucky() <= 0) {
    if (title) title->setVisible(false);
    show("reward_img", false);
    show("reward_value", false);
    show("reward_desc", false);
    return;
  }
  if (title) {
    title->setText(l->getDataByKey("SelectLevel_SpecialReward"));
    title->setVisible(true);
  }
  // When battle luck is full, the amount gives way to a text saying so; one or the other is
  // visible, never both.
  bool full = GetGameData()->getLuckyData()->isBattleLuckyFull();
  show("reward_img", !full);
  show("reward_value", !full);
  show("reward_desc", full);
  if (ui::Label* v = label("reward_value")) v->setText(fmt("+%d", row->getGainLucky()));
  if (ui::Label* v = label("reward_desc")) v->setText(l->getDataByKey("SelectLevel_LuckFull"));
}

// Clears all slots first, so a level with fewer items leaves none from the level shown before.
void SelectLevelLayer::refreshLoot(int mode, MapInfoDat* row) {
  std::vector<int> loot = row->getLootShow();
  for (int k = 0; k < kLootSlots; ++k) {
    if (ui::Widget* c = w(fmt("loot_container%d", k))) c->setVisible(false);
    if (ui::Widget* b = w(fmt("loot_btn%d", k))) b->setTouchEnabled(false);
    hideLoot(k);
  }
  if (mode == 3) {
    // In mode 3 the list is not several items but one: the id and then its count. A list of 7, 20
    // shows item 7 with count 20, and a list of just 7 shows it with count 1.
    if (!loot.empty()) showLoot(0, loot[0], loot.size() > 1 ? loot[1] : 1);
    return;
  }
  // In the other modes each entry is an item id of its own, with count 0 passed; entries beyond
  // kLootSlots are not shown.
  for (int k = 0; k < kLootSlots && k < static_cast<int>(loot.size()); ++k) showLoot(k, loot[k], 0);
}

void SelectLevelLayer::jumpToCurrentLevel() {
  // Slots are the icons' real places (162 apart, each an icon wide), so a
  // level is judged visible or centred where it is actually drawn.
  MapData* map = GetGameData()->getMapData();
  float width = m_strip->getSize().width;
  float inner = m_strip->getInnerContainerSize().width;
  // The inner container's x runs from minX, fully scrolled, up to 0. With a width of 800 and an
  // inner width of 1000 minX is -200; if the content is narrower than the view, it is 0 and the
  // strip stays put.
  float minX = std::min(0.0f, width - inner);
  float left = (map->getCurrentLevelId() - 1) * kIconSpacing;
  float right = left + iconWidth();
  float s = m_savedOffset;
  float x;
  // An offset of -300 in a view 800 wide shows the stretch from 300 to 1100. If the player has
  // picked a level and its icon lies wholly inside that stretch, the strip keeps its place, so it
  // does not jump under the finger.
  if (map->getHasSelectLevel() && left >= -s && right <= width - s) {
    m_savedOffset = x = std::max(std::min(s, 0.0f), minX);
  } else {
    // Otherwise the level is centred, as far as the ends allow. With a view of 800 and an icon
    // from 1134 to 1296, its middle is 1215 and the offset 400 - 1215 = -815, or minX if that is
    // larger.
    x = std::max(std::min(width * 0.5f - (left + right) * 0.5f, 0.0f), minX);
  }
  m_strip->getInnerContainer()->setPosition(Vec2(x, 0));
}

float SelectLevelLayer::iconWidth() const {
  LevelIconView* icon = getIcon(0);
  // Falls back to the spacing when the pool is empty, so the width is still usable in the layout
  // sums.
  return icon ? icon->getSize().width : kIconSpacing;
}

void SelectLevelLayer::selectLevel(int level) {
  MapData* map = GetGameData()->getMapData();
  // The level must be stored first: the tutorial test and the refresh below both read it back from
  // MapData.
  map->manualSelectLevelId(level);
  FreewillTutorialData* guide = HubTutorial::guide();
  if (guide && guide->isInTutorial() && guide->getStep() == 9 && guide->getSubStep() >= 20 &&
      guide->getSubStep() <= 22) {
    // While the tutorial is at step 9, sub-steps 20 to 22, its sub-step follows the chosen level:
    // a map id ending in 9 gives 21, any other 20. Choosing another level therefore moves it back
    // from 21 or 22 to 20.
    guide->setSubStep(map->getCurrentMapId() % 10 == 9 ? 21 : 20);
  }
  refreshLevelInfo();
}

void SelectLevelLayer::onModeBtnTouched(Ref* sender, ui::TouchEventType event) {
  auto* button = dynamic_cast<ui::Widget*>(sender);
  if (!button) return;
  int mode = button->getTag();
  MapData* map = GetGameData()->getMapData();
  int mapId = MapData::makeMapId(mode, map->getCurrentMapBigId(), map->getCurrentLevelId());
  if (mode == 2 && HubTutorial::subStep() == 130) HubTutorial::moveOn();
  LevelData* d = map->getLevelDetailData(mapId);
  // An open mode is chosen when the finger lifts. The level stays the same, so only the info is
  // refreshed and the strip is not scrolled.
  if (d && d->isLevelEnable()) {
    if (event != ui::TOUCH_EVENT_ENDED) return;
    PopUpAnimationLayer::playButtonSound();
    map->setCurrentModeId(mode);
    refreshLevelInfo();
    return;
  }
  if (ui::Label* note = label("leftbar_note")) {
    // For a locked mode the text and place of the note are set on every touch phase, so they are
    // ready before the release starts the animation.
    note->setText(LocalizationUtil::getInstance()->getDataByKey(mode == 3 ? "SelectLevel_Diff3Lock" : "SelectLevel_Diff2Lock"));
  }
  ui::Widget* tip = w("leftbar_note_img");
  // The note stands beside the pressed button, with the same step of 108 as the marker: y 20 for
  // mode 2 and -88 for mode 3.
  if (tip) tip->setPosition(Vec2(220, 236 - mode * 108));
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  if (tip) {
    // Stops a note still running from an earlier press, so two animations do not work on the same
    // widget.
    tip->stopAllActions();
    tip->runAction(UIUtil::getTipAction());
  }
}

void SelectLevelLayer::resetLockDesc() {
  if (ui::Widget* tip = w("leftbar_note_img")) {
    // The running action must be stopped first, or it could change the visibility and opacity
    // again after they are reset.
    tip->stopAllActions();
    tip->setVisible(false);
    tip->setOpacity(0);
  }
}

// Checks the stars alone: true once the gained stars reach the target, so 15 of 15 is enough.
// Whether the tier was already collected is for the caller to check, and a tier without a table
// row gives false.
bool SelectLevelLayer::bCanGetStarReward(int tier) const {
  MapData* map = GetGameData()->getMapData();
  int big = map->getCurrentMapBigId();
  LevelStarDat* row = GetLevelStarConfig()->getInfoByID(big, tier);
  return row && map->getGainedStar(big) >= row->getTargetStar();
}

void SelectLevelLayer::refreshRewardStar() {
  MapData* map = GetGameData()->getMapData();
  int big = map->getCurrentMapBigId();
  int r = map->getRewardIndex(big);
  // Must be set before the loop, as setRewardStatus compares each tier with it. It is -1, matching
  // no tier, when bReward(-1) says the current tier has been collected.
  m_claimableTier = map->bReward(-1) ? -1 : r;
  if (ui::Widget* v = w("bottom_ban1_img")) v->setVisible(big == 1);
  if (ui::Widget* v = w("bottom_ban2_img")) v->setVisible(big != 1);
  for (int t = 0; t < 3; ++t) {
    LevelStarDat* row = GetLevelStarConfig()->getInfoByID(big, t);
    ui::Widget* panel = w(fmt("reward%d_panel", t + 1));
    // A big map may define fewer tiers; the panel of a missing one is hidden, and shown again when
    // another map has it.
    if (!row) {
      if (panel) panel->setVisible(false);
      continue;
    }
    if (panel) panel->setVisible(true);
    if (m_tierIcons[t]) m_tierIcons[t]->loadForce(row->getRewardID());
    if (ui::Label* v = label(fmt("reward_val%d_label", t + 1))) v->setText(fmt("x%d", row->getRewardCount()));
    if (ui::Label* v = label(fmt("target_val%d_label", t + 1))) v->setText(fmt("%d", row->getTargetStar()));
    if (auto* item = dynamic_cast<ui::Label*>(w(fmt("reward%d_item_label", t + 1)))) {
      item->setText(ResourceHelper::getObjName(row->getRewardID()));
    }
    // Tiers below r are collected, those above are not, and r itself depends on bReward(-1). With
    // r at 1 and not yet collected, tier 0 is marked collected, tier 1 may be claimable and tier 2
    // waits. With r at 2 and collected, all three are marked.
    setRewardStatus(t, t == r ? map->bReward(-1) : t < r);
  }
}

void SelectLevelLayer::setRewardStatus(int tier, bool collected) {
  int n = tier + 1;
  if (ui::Widget* v = w(fmt("owned%d_img", n))) v->setVisible(collected);
  if (ui::Widget* v = w(fmt("mask%d_img", n))) v->setVisible(collected);
  ui::Widget* title = w(fmt("get_reward%d_title_img", n));
  auto* button = getWidget<ui::Button>(fmt("reward%d_btn", n));
  if (title) title->setVisible(false);
  // The button starts switched off and is turned on again below only for a claimable tier, so each
  // call gives the right state whatever came before.
  if (button) {
    button->setEnabled(false);
    button->setBright(false);
  }
  // Needs all three: it is the next tier in turn, it is not collected, and the stars suffice. A
  // later tier stays off even if the star count already covers it.
  if (tier == m_claimableTier && !collected && bCanGetStarReward(tier)) {
    if (title) title->setVisible(true);
    if (button) {
      button->setEnabled(true);
      button->setBright(true);
    }
    // The claimable tier's picture carries one looping highlight.
    Node* picture = button ? button->getVirtualRenderer() : nullptr;
    if (picture) {
      // Clears the highlight from an earlier refresh, so copies do not pile up on the picture.
      picture->removeAllChildrenWithCleanup(true);
      auto* ani = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(
          "animation/ui_main.chr", nullptr);
      if (ani) {
        ani->setPosition(Vec2(picture->getContentSize().width / 2, picture->getContentSize().height / 2));
        picture->addChild(ani);
        ani->playAniByName("ui_square", true);
      }
    }
  }
  // The count label gives way to the collected mark and its mask.
  if (ui::Widget* v = w(fmt("reward_val%d_label", n))) v->setVisible(!collected);
}
