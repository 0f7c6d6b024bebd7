/*
 * Runs the card upgrade screen: one main card, its material slots, a preview of three experience
 * rows and the upgrade request. The selection lives in UIDataSharer as uids; reloadData() turns it
 * into retained CardData pointers and refresh() draws from those. A touch that changes materials
 * therefore edits the sharer first and reloads after. refreshUpgradeInfo() fills m_info, which
 * holds both the numbers shown and the start and end of the playback tracks. Touch handlers check
 * isPlaying() before acting on the cards, and the request goes through m_upgradeSend, with its
 * reply arriving as a notification.
 */
#include "screens/cards/UpgradeLayer.h"

#include <cmath>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/widgets/CombatValuePanel.h"
#include "data/model/CardGroupData.h"
#include "engine/Integer.h"
#include "engine/Array.h"
#include "app/ResourceHelper.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/MoneyView.h"
#include "app/widgets/ObjView.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/CardLevelConfig.h"
#include "data/config/CardLevelDat.h"
#include "data/config/SkillLevelConfig.h"
#include "data/config/SkillLevelDat.h"
#include "data/config/VipConfig.h"
#include "data/config/VipDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/VipData.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "network/NetManager.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/SendOnce.h"
#include "screens/cards/TutorialCompleteReply.h"
#include "screens/cards/UpAniView.h"
#include "screens/cards/UpgradeAutoSelect.h"
#include "screens/cards/WidgetText.h"
#include "screens/hub/FreewillFinger.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;

namespace {

// Must stay equal to TutorialCompleteReply::kRoute, the route m_tutorialComplete sends on, or this
// layer would listen for a different reply.
constexpr const char* kTutorialRoute = "gamelogic.tutorialHandler.stepComplete";
const Color3B kGreen(123, 213, 43);
const Color3B kWhite(255, 255, 255);

const char* loc(const std::string& key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// Row widget names: card level, special skill, passive skill.
struct RowNames {
  const char *bar, *preview, *bg, *cur, *next, *max, *arrow, *gainTitle, *gain, *fullTitle, *full;
};
// Indexed by UpgradeInfo::Row, so the order has to stay card, special skill, passive skill; within
// a row the strings follow the field order of RowNames.
const RowNames kRowNames[UpgradeInfo::kRows] = {
    {"card_exp_bar", "card_exp_bar2", "card_exp_bar_bg", "cur_card_level_value", "next_card_level_value",
     "max_level_label", "card_level_arrow", "get_exp_title", "get_exp_value", "full_exp_title", "full_exp_value"},
    {"special_skill_exp_bar", "special_skill_exp_bar2", "special_skill_bar_bg", "cur_special_skill_level",
     "next_special_skill_level", "max_sskill_level_label", "special_skill_arrow", "sskill_get_exp_title",
     "sskill_get_exp_value", "sskill_full_exp_title", "sskill_full_exp_value"},
    {"passive_skill_bar", "passive_skill_bar2", "passive_skill_bar_bg", "cur_passive_skill_level",
     "next_passive_skill_level", "max_pskill_level_label", "passive_skill_arrow", "pskill_get_exp_title",
     "pskill_get_exp_value", "pskill_full_exp_title", "pskill_full_exp_value"},
};

// The cast turns a null or non-label widget into a no-op, so optional layout widgets can be passed
// in directly.
void setLabelColor(ui::Widget* label, const Color3B& c) {
  if (auto* l = dynamic_cast<ui::Label*>(label)) UIUtil::setUILabelColor(l, c);
}

void styleLabel(ui::Widget* w, const char* font, float size) {
  if (auto* l = dynamic_cast<ui::Label*>(w)) UIUtil::setUILabelBasicAttr(l, font, size, kWhite);
}

// Casting a double outside the int range is undefined in C++, so large experience products are
// clamped first and NaN becomes 0.
int truncated(double v) {
  if (v != v) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

}  // namespace

UpgradeLayer::UpgradeLayer()
    : m_upgradeSend(std::make_unique<SendOnce>(kRoute)), m_tutorialComplete(std::make_unique<TutorialCompleteReply>(2)) {}

// Gives back the references reloadData() took on the main card and the materials, and the one held
// on the click hint.
UpgradeLayer::~UpgradeLayer() {
  if (m_mainCard) m_mainCard->release();
  for (CardData*& c : m_slots)
    if (c) c->release();
  if (m_clickHint) m_clickHint->release();
}

// Widgets tested here are required, and later code uses them without a null check. The max level,
// gain and total labels are optional, which is why they are tested before direct calls elsewhere.
// A false return means the layer must not be used.
bool UpgradeLayer::init() {
  if (!BaseLayer::init() || !loadLayout("UpgradeView")) return false;
  m_mainContainer = getWidgetByName("main_card_container");
  m_mainAddLabel = getWidgetByName("main_card_add_label");
  m_autoBtn = getWidget<ui::Button>("auto_btn");
  m_autoLabel = getWidgetByName("auto_label");
  m_upgradeBtn = getWidget<ui::Button>("upgrade_button");
  m_upgradeLabel = getWidgetByName("upgrade_label");
  m_vipButton = getWidget<ui::Button>("vip_button");
  m_costValue = getWidgetByName("cost_value");
  ui::Widget* coinPanel = getWidgetByName("coin_panel");
  ui::Widget* mainButton = getWidgetByName("main_card_button");
  if (!m_mainContainer || !m_autoBtn || !m_upgradeBtn || !m_vipButton || !coinPanel || !mainButton) return false;
  for (int r = 0; r < UpgradeInfo::kRows; ++r) {
    const RowNames& n = kRowNames[r];
    m_bars[r] = getWidget<ui::LoadingBar>(n.bar);
    m_previewBars[r] = getWidget<ui::LoadingBar>(n.preview);
    m_barBgs[r] = getWidgetByName(n.bg);
    m_curLevel[r] = getWidgetByName(n.cur);
    m_nextLevel[r] = getWidgetByName(n.next);
    m_maxLevel[r] = getWidgetByName(n.max);
    m_arrows[r] = getWidgetByName(n.arrow);
    m_gainValue[r] = getWidgetByName(n.gain);
    m_fullValue[r] = getWidgetByName(n.full);
    if (!m_bars[r] || !m_previewBars[r] || !m_barBgs[r] || !m_curLevel[r] || !m_nextLevel[r] || !m_arrows[r])
      return false;
    // Keeps the layout's x, because hideExpUI() moves this label onto the arrow's place and
    // showExpUI() needs the way back.
    m_nextLabelX[r] = m_nextLevel[r]->getPosition().x;
    setLabelColor(m_nextLevel[r], kGreen);
    const float size = r == 0 ? 27 : 22;
    styleLabel(getWidgetByName(n.gainTitle), "Arial Black.ttf", size);
    styleLabel(getWidgetByName(n.fullTitle), "Arial Black.ttf", size);
    WidgetText::set(getWidgetByName(n.gainTitle), loc("Upgrade_GainExp"));
    WidgetText::set(getWidgetByName(n.fullTitle), loc("Upgrade_TotalExp"));
    // The bar effect sits on the bar's background, centred.
    auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
    // The effect becomes a child of the bar background, which keeps it alive; m_barEffects takes
    // no reference of its own. It starts hidden, and a failed creation just leaves the row without
    // one.
    if (auto* effect = manager->createInstanceOfId("animation/ui_main.chr", nullptr)) {
      effect->setPosition(Vec2(m_barBgs[r]->getSize().width / 2, m_barBgs[r]->getSize().height / 2));
      effect->setVisible(false);
      m_barBgs[r]->addChild(effect, 10);
      m_barEffects[r] = effect;
    }
  }
  if (auto* cost = getWidget<ui::Label>("cost_title")) {
    UIUtil::setUILabelBasicAttr(cost, "Arial Black.ttf", 24, kWhite);
    UIUtil::setUILabelBoldStroke(cost, Color3B(0, 0, 0), 3, 1);
    cost->setText(loc("Upgrade_Cost"));
  }
  // The cost stands on the light panel without a stroke: dark brown reads there.
  if (auto* value = dynamic_cast<ui::Label*>(m_costValue)) UIUtil::setUILabelColor(value, UIUtil::getColorByType(3));
  UIUtil::setUIButtonBasicAttr(m_autoBtn, "Arial Black.ttf", 18, UIUtil::getColorByType(3));
  if (auto* l = dynamic_cast<ui::Label*>(m_autoLabel)) {
    UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 18, UIUtil::getColorByType(3));
    UIUtil::setUILabelBold(l, 0.7f);
  }
  if (auto* l = dynamic_cast<ui::Label*>(m_upgradeLabel)) {
    UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 24, UIUtil::getColorByType(3));
    UIUtil::setUILabelBold(l, 0.8f);
    l->setText(loc("Upgrade_Confirm"));
  }
  // The VIP button serves as a label for the bonus, so it takes no touches.
  m_vipButton->setTouchEnabled(false);
  UIUtil::setUIButtonBasicAttr(m_vipButton, "comic sans ms.ttf", 18, kGreen);
  UIUtil::setUIButtonBoldStroke(m_vipButton, Color3B(0, 0, 0), 3, 1);
  if (auto* l = getWidget<ui::Label>("main_card_add_label")) {
    UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 28, kWhite);
    UIUtil::setUILabelBoldStroke(l, Color3B(0, 0, 0), 3, 1);
    l->setText(loc("Upgrade_ChooseHero"));
  }
  WidgetText::set(getWidgetByName("goto_expbook_label"), loc("Goto_ExpBook_Title"));
  m_coinView = MoneyView::create();
  if (m_coinView) {
    m_coinView->setType(kObjIdCoin, true);
    m_coinView->setBackgroundIsLight(true);
    coinPanel->addChild(m_coinView);
  }
  mainButton->setTag(-1);
  mainButton->addTouchEventListener(this, ui::toucheventselector(&UpgradeLayer::onMainCardTouched));
  for (int i = 0; i < kSlots; ++i) {
    // Widget names count from 1 but tags from 0: i = 0 gives "card_button_1" with tag 0.
    // onSlotTouched() uses the tag directly as the index into m_slots.
    const std::string n = std::to_string(i + 1);
    m_slotButtons[i] = getWidgetByName("card_button_" + n);
    m_slotAdd[i] = getWidgetByName("card_add_img_" + n);
    m_slotContainers[i] = getWidgetByName("card_container_" + n);
    if (!m_slotButtons[i] || !m_slotAdd[i] || !m_slotContainers[i]) return false;
    m_slotButtons[i]->setTag(i);
    m_slotButtons[i]->setBright(false);
    m_slotButtons[i]->addTouchEventListener(this, ui::toucheventselector(&UpgradeLayer::onSlotTouched));
    m_slotHome[i] = m_slotContainers[i]->getPosition();
  }
  m_autoBtn->addTouchEventListener(this, ui::toucheventselector(&UpgradeLayer::onAutoBtnTouched));
  m_upgradeBtn->addTouchEventListener(this, ui::toucheventselector(&UpgradeLayer::onUpgradeBtnTouched));
  // These buttons are optional in the layout and share one handler that tells them apart by name,
  // so a renamed widget has to be changed here and in onButtonTouched().
  for (const char* name : {"exit_btn", "tip_btn", "to_upgrade_evolution_btn", "goto_expbook_btn"}) {
    if (ui::Widget* b = getWidgetByName(name))
      b->addTouchEventListener(this, ui::toucheventselector(&UpgradeLayer::onButtonTouched));
  }
  const Size win = Director::getInstance()->getWinSize();
  m_atkView = UpAniView::create();
  m_hpView = UpAniView::create();
  if (!m_atkView || !m_hpView) return false;
  // UpAniView is anchored at its centre, so on a window 1000 wide the two panels are centred at x
  // 400 and 600, at the same height.
  m_atkView->setPosition(Vec2(win.width * 0.4f, win.height * 0.46f));
  m_hpView->setPosition(Vec2(win.width * 0.6f, win.height * 0.46f));
  addChild(m_atkView, 30);
  addChild(m_hpView, 30);
  m_atkView->setVisible(false);
  m_hpView->setVisible(false);
  return true;
}

// Replies are cast to Dictionary and may arrive in the handlers as null when the notification
// carries something else.
void UpgradeLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  nc->addObserver(this, [this](Ref* r) { onUpgradeMsgReceived(dynamic_cast<Dictionary*>(r)); }, kRoute);
  nc->addObserver(this, [this](Ref*) { checkTutorial(); }, HubTutorial::kNextStepNotification);
  nc->addObserver(this, [this](Ref* r) { onReceiveTutorialComplete(dynamic_cast<Dictionary*>(r)); }, kTutorialRoute);
  // A changed lock redraws from the cards already held; the selection in the sharer is not read
  // again.
  nc->addObserver(this, [this](Ref* r) {
    if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(r))) refresh();
  }, "gamelogic.cardHandler.lock");
  // Clears the shared selection without reloading, so cards already on this screen stay until the
  // next reloadData().
  nc->addObserver(this, [](Ref*) {
    UIDataSharer::getInstance()->resetUpgradeUIData();
    UIDataSharer::getInstance()->clearUpgradeTableOffset();
  }, "notify_challenge_loot_popup_close");
}

// Rebuilds the screen from shared data each time it is entered, since the card picking screens
// change the selection while this one is away.
void UpgradeLayer::onEnter() {
  BaseLayer::onEnter();
  // Starts false on each visit; it becomes true when an empty slot is touched and decides in
  // onExit() whether the main card is stored.
  m_wentToPick = false;
  m_atkView->setVisible(false);
  m_hpView->setVisible(false);
  if (m_mainAddLabel) {
    // Stopping first keeps a second visit from stacking another endless fade on the label.
    m_mainAddLabel->stopAllActions();
    m_mainAddLabel->runAction(RepeatForever::create(Sequence::create({FadeOut::create(1), FadeIn::create(1)})));
  }
  // refresh() hides the before-and-after display only when there is a main card, so this call
  // covers the empty screen.
  hideExpUI();
  SoundManager::getInstance()->preLoadEffect(kLoopSound);
  reloadData();
  if (!HubTutorial::inMainTutorial()) GetGameData()->getCardBagData()->syncCardGroups();
  checkTutorial();
  initAutoSelectFlash();
  GameScene* scene = GameScene::getInstance();
  if (CombatValuePanel* panel = scene->getCombatValuePanel()) {
    CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
    // Without a current group the panel shows 0.
    panel->loadCombatValue(group ? group->getCombatValue() : 0, false);
  }
  // Undone by resetCombatValuePos() in onExit(); the panel belongs to the scene and outlives this
  // visit.
  scene->setCombatValuePosInUpgrade();
  resetFreewillTutorial();
  checkFreewillTutorial();
}

// Stops sounds, playback, actions and timers before the base class leaves, and brings the matching
// members back in line with that.
void UpgradeLayer::onExit() {
  SoundManager::getInstance()->stopAllEffect();
  // The looping sound was stopped with the others, so its id no longer refers to anything playing.
  m_loopSoundId = 0;
  // Going off to pick materials must not lose the main card, so its uid is stored for the reload
  // on return.
  if (m_wentToPick && m_mainCard) UIDataSharer::getInstance()->setUpgradeMainCardId(m_mainCard->getUid());
  resetAllAnimations();
  stopAllActions();
  unscheduleAllSelectors();
  // unscheduleAllSelectors() has removed the flash timer; a flag left true would claim that it
  // still runs.
  m_autoFlashScheduled = false;
  GameScene::getInstance()->resetCombatValuePos();
  BaseLayer::onExit();
}

// A VIP level without a config row gives 1.0, meaning no bonus. With a factor of 1.5, materials
// worth 100 yield 150.
double UpgradeLayer::expFactor() const {
  VipDat* vip = GetVipConfig()->getDatByVipLv(GetGameData()->getVipData()->getVipLv());
  return vip ? vip->getCardExpFactor() : 1.0;
}

bool UpgradeLayer::isUpgradeInFlight() const { return m_upgradeSend->isInFlight(); }

// Rebuilds the card pointers from the uids in the sharer. Old references are released and nulled
// first, so a missing main card leaves a consistent empty screen. Slot i matches entry i of the
// list: a uid no longer in the bag leaves a gap there, and entries past kSlots are ignored.
void UpgradeLayer::reloadData() {
  if (m_mainCard) m_mainCard->release();
  m_mainCard = nullptr;
  for (CardData*& c : m_slots) {
    if (c) c->release();
    c = nullptr;
  }
  UIDataSharer* sharer = UIDataSharer::getInstance();
  CardBagData* bag = GetGameData()->getCardBagData();
  const int mainUid = sharer->getUpgradeMainCardId();
  // The assignment inside the condition is intended: a uid of 0 skips the lookup, and a uid the
  // bag doesn't know leaves m_mainCard null.
  if (mainUid != 0 && (m_mainCard = bag->getCardByUid(mainUid)) != nullptr) {
    // The reference keeps the card alive for this screen even if the bag lets go of it, and is the
    // one released at the top of the next reload.
    m_mainCard->retain();
    const std::vector<int>& ids = sharer->getUpgradeCardIds();
    for (size_t i = 0; i < ids.size() && i < static_cast<size_t>(kSlots); ++i) {
      // The main card never counts as its own material.
      CardData* card = ids[i] == mainUid ? nullptr : bag->getCardByUid(ids[i]);
      if (card) card->retain();
      m_slots[i] = card;
    }
  }
  refresh();
}

// Redraws from the cards held, without reading the selection again. The order matters:
// refreshUpgradeInfo() sets the level texts, hideExpUI() and showExpUI() then move those labels,
// and refreshMaxInfo() comes last because it places the limits by the final positions and widths.
void UpgradeLayer::refresh() {
  if (m_coinView) m_coinView->setNum(GetGameData()->getPlayerData()->getCoin());
  refreshUpgradeInfo();
  int materials = 0;
  if (m_mainCard) {
    hideExpUI();
    VipDat* vip = GetVipConfig()->getDatByVipLv(GetGameData()->getVipData()->getVipLv());
    const int percent = vip ? vip->getDisplayExpFactor() : 0;
    // VIP level 3 with a display factor of 20 reads "VIP3+20%"; a percentage below 1 hides the
    // button.
    m_vipButton->setTitleText(StringUtil::stringWithFormat("VIP%d+%d%%", GetGameData()->getVipData()->getVipLv(), percent));
    m_vipButton->setVisible(percent >= 1);
    WidgetText::set(m_autoLabel, loc("Upgrade_Auto"));
    // Created on first need and then reused. At scale 0.5 a card 400 wide is drawn 200 wide, so
    // the offset of a quarter of the full size, -100, is half the drawn width.
    if (!m_bigCard && (m_bigCard = MainCardView::createBig()) != nullptr) {
      m_bigCard->setScale(0.5f);
      m_bigCard->setPosition(Vec2(-m_bigCard->getSize().width / 4, -m_bigCard->getSize().height / 4));
      m_mainContainer->addChild(m_bigCard);
    }
    if (m_bigCard) {
      m_bigCard->loadCard(m_mainCard);
      m_bigCard->setVisible(true);
    }
    for (int i = 0; i < kSlots; ++i) {
      m_slotButtons[i]->setTouchEnabled(true);
      m_slotButtons[i]->setBright(true);
      m_slotButtons[i]->setVisible(true);
      // Icons are also created once and then only shown or hidden. If creation fails, the slot is
      // skipped and not counted as a material.
      if (!m_slotIcons[i] && (m_slotIcons[i] = ObjView::create()) != nullptr) {
        m_slotIcons[i]->setScale(0.64f);
        m_slotContainers[i]->addChild(m_slotIcons[i]);
      }
      if (!m_slotIcons[i]) continue;
      if (m_slots[i]) {
        ++materials;
        m_slotIcons[i]->loadForce(m_slots[i]->getType());
        m_slotIcons[i]->setVisible(true);
        // One filled slot is enough to bring back what hideExpUI() hid above; repeating the call
        // for further slots changes nothing.
        showExpUI();
      } else {
        m_slotIcons[i]->setVisible(false);
      }
      m_slotAdd[i]->setVisible(!m_slots[i]);
    }
    if (m_mainAddLabel) m_mainAddLabel->setVisible(false);
  } else {
    WidgetText::set(m_autoLabel, loc("Upgrade_ChooseHero"));
    // Without a main card there is nothing to add materials to, so the slots neither show nor
    // react.
    for (int i = 0; i < kSlots; ++i) {
      if (m_slotIcons[i]) m_slotIcons[i]->setVisible(false);
      m_slotButtons[i]->setTouchEnabled(false);
      m_slotButtons[i]->setVisible(false);
    }
    if (m_bigCard) m_bigCard->setVisible(false);
    m_vipButton->setVisible(false);
    if (m_mainAddLabel) m_mainAddLabel->setVisible(true);
  }
  // Needs a main card and at least one material, the same two conditions requestUpgrade() checks
  // again before sending.
  setUpgradeButtonOn(m_mainCard && materials > 0);
  refreshMaxInfo();
}

// Touch, button image and label colour change together, so a disabled button also looks disabled.
void UpgradeLayer::setUpgradeButtonOn(bool on) {
  m_upgradeBtn->setTouchEnabled(on);
  m_upgradeBtn->setBright(on);
  if (m_upgradeLabel) m_upgradeLabel->setColor(on ? UIUtil::getColorByType(3) : Color3B(128, 128, 128));
}

// With no materials the level after equals the level now, so one number is enough: the next-level
// label moves to the arrow's place, 15 to the left, and turns white. An arrow at x 200 puts it at
// 185.
void UpgradeLayer::hideExpUI() {
  for (int r = 0; r < UpgradeInfo::kRows; ++r) {
    m_curLevel[r]->setVisible(false);
    m_arrows[r]->setVisible(false);
    m_nextLevel[r]->setPositionX(m_arrows[r]->getPosition().x - 15);
    setLabelColor(m_nextLevel[r], kWhite);
  }
}

// Reverses hideExpUI(), using the x that init() recorded.
void UpgradeLayer::showExpUI() {
  for (int r = 0; r < UpgradeInfo::kRows; ++r) {
    m_curLevel[r]->setVisible(true);
    m_arrows[r]->setVisible(true);
    m_nextLevel[r]->setPositionX(m_nextLabelX[r]);
    setLabelColor(m_nextLevel[r], kGreen);
  }
}

// Returns -1 when the table has no row for the level, which keeps that case apart from a real need
// of 0. The two skills share one table.
int UpgradeLayer::needExp(int row, int level) {
  if (row == UpgradeInfo::kCard) {
    CardLevelDat* r = GetCardLevelConfig()->getDatByLevel(level);
    return r ? r->getNeedExp() : -1;
  }
  SkillLevelDat* r = GetSkillLevelConfig()->getDatByLevel(level);
  return r ? r->getNeedExp() : -1;
}

// Computes one row's state before and after the gain, then sets up its playback track with the
// same numbers. Nothing is drawn here; showRow() does that from the stored values.
void UpgradeLayer::previewRow(int row, int level, int exp, int gained, int limit, bool cardTable) {
  UpgradeRow& v = m_info.rows[row];
  v.gained = gained;
  v.level = level;
  v.exp = exp;
  if (cardTable) ResourceHelper::getCardNextLevel(level, exp, gained, v.levelAfter, v.expAfter);
  else ResourceHelper::getSkillNextLevel(level, exp, gained, v.levelAfter, v.expAfter);
  // Reaching the limit drops the surplus: with a limit of 10, a computed level 12 with 300
  // experience becomes level 10 with 0.
  if (v.levelAfter >= limit) {
    v.levelAfter = limit;
    v.expAfter = 0;
  }
  // Each percentage uses the need of its own level, as the level before and the level after
  // usually need different amounts.
  v.percent = UpgradeTrack::percent(v.exp, needExp(row, v.level));
  v.percentAfter = UpgradeTrack::percent(v.expAfter, needExp(row, v.levelAfter));
  UpgradeTrack& t = m_info.tracks[row];
  // The track starts at the current values and ends at the previewed ones, so playback finishes on
  // the numbers the preview promised.
  t.shownExp = v.exp;
  t.targetExp = v.expAfter;
  t.toCount = v.gained;
  t.shownLevel = v.level;
  t.targetLevel = v.levelAfter;
}

void UpgradeLayer::showRow(int row, int needToMax) {
  const UpgradeRow& v = m_info.rows[row];
  WidgetText::set(m_curLevel[row], std::to_string(v.level));
  WidgetText::set(m_nextLevel[row], std::to_string(v.levelAfter));
  WidgetText::set(m_gainValue[row], std::to_string(v.gained));
  WidgetText::set(m_fullValue[row], std::to_string(needToMax));
  m_bars[row]->setPercent(v.percent);
  // When the level rises the preview is shown full. Going from 80% of level 5 to 20% of level 6
  // would otherwise look like a loss.
  m_previewBars[row]->setPercent(v.levelAfter > v.level ? 100 : v.percentAfter);
}

// Clears the rows, then fills them again if there is a main card. Experience is summed over the
// materials before the factor is applied and rounded down once: three cards of 33 at 1.5 give 148,
// where rounding per card would give 147.
void UpgradeLayer::refreshUpgradeInfo() {
  long long sums[3] = {0, 0, 0};
  int count = 0;
  for (CardData* c : m_slots) {
    const CardInfoDat* row = c ? GetCardInfoConfig()->getDatByID(c->getType()) : nullptr;
    if (!row) continue;
    sums[0] += row->getExp();
    sums[1] += row->getSpecialSkillExp();
    sums[2] += row->getPassiveSkillExp();
    ++count;
  }
  const double factor = expFactor();
  for (int r = 0; r < UpgradeInfo::kRows; ++r) {
    // A refresh can interrupt the pulse at any opacity, so the bar is stopped and made opaque
    // before a new pulse may start.
    m_previewBars[r]->stopAllActions();
    m_previewBars[r]->setOpacity(255);
    m_bars[r]->setPercent(0);
    m_previewBars[r]->setPercent(0);
    m_nextLevel[r]->setVisible(m_mainCard != nullptr);
    if (m_gainValue[r]) m_gainValue[r]->setVisible(m_mainCard != nullptr);
    if (m_fullValue[r]) m_fullValue[r]->setVisible(m_mainCard != nullptr);
  }
  // Done before the early return, so no numbers or tracks of an earlier main card survive when
  // none is chosen.
  m_info.reset();
  WidgetText::set(m_costValue, "0");
  if (!m_mainCard) return;
  const CardInfoDat* row = GetCardInfoConfig()->getDatByID(m_mainCard->getType());
  // Without a config row the current levels serve as limits, so the preview can't show a level
  // above the present one.
  const int limits[3] = {row ? row->getLevelLimit() : m_mainCard->getLevel(),
                         row ? row->getSpecialSkillLvLimit() : m_mainCard->getSpecialSkillLv(),
                         row ? row->getPassiveSkillLvLimit() : m_mainCard->getPassiveSkillLv()};
  previewRow(UpgradeInfo::kCard, m_mainCard->getLevel(), m_mainCard->getExp(), truncated(sums[0] * factor), limits[0],
             true);
  previewRow(UpgradeInfo::kSpecial, m_mainCard->getSpecialSkillLv(), m_mainCard->getSpecialSkillExp(),
             truncated(sums[1] * factor), limits[1], false);
  previewRow(UpgradeInfo::kPassive, m_mainCard->getPassiveSkillLv(), m_mainCard->getPassiveSkillExp(),
             truncated(sums[2] * factor), limits[2], false);
  showRow(UpgradeInfo::kCard, m_mainCard->getUpgradeToMaxNeedExp());
  showRow(UpgradeInfo::kSpecial, m_mainCard->getSSkillUpgradeToMaxNeedExp());
  showRow(UpgradeInfo::kPassive, m_mainCard->getPSkillUpgradeToMaxNeedExp());
  CardLevelDat* costRow = GetCardLevelConfig()->getDatByLevel(m_mainCard->getLevel());
  // The price depends on the main card's current level, not the level it will reach: four
  // materials at 150 each cost 600. A level without a table row counts as 0.
  WidgetText::set(m_costValue, std::to_string(static_cast<long long>(count) * (costRow ? costRow->getCost() : 0)));
  // Without materials there is no gain to point out, so the preview bars stay still.
  if (count == 0) return;
  for (ui::LoadingBar* bar : m_previewBars) {
    // Fades down to 60 and back to 255, one second each way, until the next refresh stops it.
    bar->runAction(RepeatForever::create(Sequence::create({FadeTo::create(1, 60), FadeTo::create(1, 255)})));
  }
}

void UpgradeLayer::refreshMaxInfo() {
  const CardInfoDat* row = m_mainCard ? GetCardInfoConfig()->getDatByID(m_mainCard->getType()) : nullptr;
  const int limits[3] = {row ? row->getLevelLimit() : 0, row ? row->getSpecialSkillLvLimit() : 0,
                         row ? row->getPassiveSkillLvLimit() : 0};
  // The card row's x serves for the three rows, which lines the limits up in one column apart from
  // differing number widths.
  const float x = m_nextLevel[0]->getPosition().x;
  for (int r = 0; r < UpgradeInfo::kRows; ++r) {
    if (!m_maxLevel[r]) continue;
    WidgetText::set(m_maxLevel[r], StringUtil::stringWithFormat("/%d", limits[r]));
    m_maxLevel[r]->setVisible(m_mainCard != nullptr);
    // Puts the "/limit" text right after the number as drawn: with x 300, width 40 and scale 0.5
    // it starts at 320.
    m_maxLevel[r]->setPosition(
        Vec2(x + m_nextLevel[r]->getSize().width * m_nextLevel[r]->getScaleX(), m_nextLevel[r]->getPosition().y));
  }
}

void UpgradeLayer::onButtonTouched(Ref* sender, ui::TouchEventType event) {
  auto* button = dynamic_cast<ui::Widget*>(sender);
  if (event != ui::TOUCH_EVENT_ENDED || !button) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene* scene = GameScene::getInstance();
  UIDataSharer* sharer = UIDataSharer::getInstance();
  const std::string& name = button->getName();
  if (name == "exit_btn") {
    if (HubTutorial::inMainTutorial()) {
      makeSureFakeData();
      HubTutorial::moveOn();
      unscheduleUpdate();
    }
    // Leaving by this button or for evolution drops the selection and the list offset; the
    // experience book button keeps both, so the choice is still there on return.
    sharer->resetUpgradeUIData();
    sharer->clearUpgradeTableOffset();
    // The fallback covers the case where no earlier state could be returned to.
    if (!scene->goToLastGameState()) scene->setNextState(kGameStateStrengthen, 0);
  } else if (name == "tip_btn") {
    if (PopUpAnimationLayer* dialog = scene->popupByType(kPopUpUpgradeRule)) dialog->showInParent(this, 100);
  } else if (name == "to_upgrade_evolution_btn") {
    sharer->resetUpgradeUIData();
    sharer->clearUpgradeTableOffset();
    // Recorded before the switch, so that the evolution screen can lead back here.
    scene->setLastGameState(kGameStateUpgrade, 0);
    scene->setNextState(kGameStateEvolution, 0);
  } else if (name == "goto_expbook_btn") {
    scene->setLastGameState(kGameStateUpgrade, 0);
    scene->setNextState(kGameStateActivity, 1);
  }
}

void UpgradeLayer::onMainCardTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // During playback a touch just ends the animation; a second one is needed to choose a card.
  if (isPlaying()) {
    resetAllAnimations();
    return;
  }
  if (FreewillTutorialData* guide = HubTutorial::guide(); guide && guide->getStep() == kUpgradeGuide) guide->setSubStep(2);
  if (HubTutorial::inMainTutorial()) HubTutorial::moveOn();
  GameScene::getInstance()->setNextState(kGameStateCardSet, kCardSetUpgradeMain);
}

void UpgradeLayer::onSlotTouched(Ref* sender, ui::TouchEventType event) {
  auto* button = dynamic_cast<ui::Widget*>(sender);
  // Unlike the main card and the auto button, a slot ignores touches during playback instead of
  // ending it.
  if (event != ui::TOUCH_EVENT_ENDED || !button || isPlaying()) return;
  PopUpAnimationLayer::playButtonSound();
  const int i = button->getTag();
  if (i < 0 || i >= kSlots) return;
  UIDataSharer* sharer = UIDataSharer::getInstance();
  // A filled slot gives its card back, an empty one opens the picker. The uid is read before
  // reloadData(), which releases the card.
  if (m_slots[i]) {
    sharer->removeUpgradeCards(m_slots[i]->getUid());
    reloadData();
  } else {
    // The picker has to know the main card, so its uid is stored before the state changes.
    if (m_mainCard) sharer->setUpgradeMainCardId(m_mainCard->getUid());
    m_wentToPick = true;
    GameScene::getInstance()->setNextState(kGameStateCardSet, kCardSetUpgradeFodder);
  }
  if (HubTutorial::inMainTutorial()) HubTutorial::moveOn();
}

void UpgradeLayer::onAutoBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  if (isPlaying()) {
    resetAllAnimations();
    return;
  }
  FreewillTutorialData* guide = HubTutorial::guide();
  // Without a main card this button chooses one, matching the label refresh() gives it then.
  if (!m_mainCard) {
    if (guide && guide->getStep() == kUpgradeGuide) guide->setSubStep(2);
    GameScene::getInstance()->setNextState(kGameStateCardSet, kCardSetUpgradeMain);
    return;
  }
  checkAutoSelectFlash();
  // Each refusal is told and ends the choice there.
  const UpgradeAutoSelect::Result result = UpgradeAutoSelect::run(m_mainCard, expFactor());
  if (result != UpgradeAutoSelect::kAdded) {
    GameScene::getInstance()->showMsg(loc(UpgradeAutoSelect::messageKey(result)));
    return;
  }
  if (guide && guide->getStep() == kUpgradeGuide) {
    guide->setSubStep(4);
    checkFreewillTutorial();
  }
  // run() added uids to the sharer only; the reload brings them into the slots and the preview.
  reloadData();
}

void UpgradeLayer::onUpgradeBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // In the main tutorial no upgrade is requested: the touch reports the step as complete and ends
  // here.
  if (HubTutorial::inMainTutorial()) {
    m_tutorialComplete->send();
    return;
  }
  // Blocks a second request while the first is unanswered or its result is still playing.
  if (isPlaying() || m_upgradeSend->isInFlight()) return;
  if (FreewillTutorialData* guide = HubTutorial::guide(); guide && guide->getStep() == kUpgradeGuide) {
    guide->setSubStepComplete();
    FreewillFinger::remove(m_clickHint);
  }
  for (CardData* c : m_slots) {
    const CardInfoDat* row = c ? GetCardInfoConfig()->getDatByID(c->getType()) : nullptr;
    if (!row) continue;
    // Asks first for BigType 1 cards above three stars and for three-star cards of any type that
    // were levelled. A three-star card at level 1 passes without a question, at level 2 it does
    // not. The first match opens the dialog and ends the loop, so there is one warning however
    // many such cards are chosen.
    const bool good = (row->getBigType() == 1 && row->getStars() > 3) || (row->getStars() == 3 && c->getLevel() > 1);
    if (!good) continue;
    GameScene::getInstance()->showCommonPopUp(loc("Upgrade_GoodCardWarning"), loc("Common_MsgTitle"),
                                              kAlertModeOkCancel, this,
                                              popupselector(&UpgradeLayer::onUpgradeConfirmed), true);
    return;
  }
  SoundManager::getInstance()->preLoadEffect(kLoopSound);
  requestUpgrade();
}

void UpgradeLayer::onUpgradeConfirmed(Node* button, CommonPopUpView*) {
  // Tag 0 is the button that agrees; any other answer leaves the selection untouched.
  if (button && button->getTag() == 0) requestUpgrade();
}

// Returns true when the send was accepted. The uids are copied out of the cards, so the request
// does not depend on the slots staying as they are.
bool UpgradeLayer::requestUpgrade() {
  if (!m_mainCard) return false;
  Array* uids = Array::create();
  for (CardData* c : m_slots)
    if (c) uids->addObject(Integer::create(c->getUid()));
  // Empty slots were skipped above, so a selection whose cards have gone from the bag ends here
  // without a request.
  if (uids->empty()) return false;
  const int mainUid = m_mainCard->getUid();
  // Held back before the send, so a pop-up can't cut in ahead of the reply; a failure reply turns
  // them on again.
  GetGameData()->setEnableShowPopup(false);
  uids->retain();
  const bool sent = m_upgradeSend->send([mainUid, uids] { return NetManager::getInstance()->requestCardAddExp(mainUid, uids); });
  uids->release();
  // Nothing went out: quest pop-ups are not held back for a reply that never comes.
  if (!sent && !m_upgradeSend->isInFlight()) GetGameData()->setEnableShowPopup(true);
  return sent;
}

// Success goes on to onUpgradeSuccess() with pop-ups still held back. A failure releases them
// first and then reacts by code; codes not named here show no message from this method.
void UpgradeLayer::onUpgradeMsgReceived(Dictionary* reply) {
  NetManager* net = NetManager::getInstance();
  if (net->isMsgSuccess(reply)) {
    onUpgradeSuccess();
    return;
  }
  GetGameData()->setEnableShowPopup(true);
  const int code = net->getLogicErrorCode(reply);
  if (code == kMsgCodeCoinNotEnough) {
    GameScene::getInstance()->showCoinNotEnoughPopUp();
  } else if (code == kMsgCodeClientTimeout) {
    GameScene::getInstance()->showMsg(loc("NETWORK_MSG_TIMEOUT"));
  } else if (code == kMsgCodeCardDataStale) {
    // The selection may name cards that no longer match the server, so it is dropped and the
    // screen redrawn before the full card list is requested.
    UIDataSharer::getInstance()->resetUpgradeUIData();
    UIDataSharer::getInstance()->clearUpgradeTableOffset();
    reloadData();
    net->requestAllCardInfo();
  }
}
