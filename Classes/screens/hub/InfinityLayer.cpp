/*
 * Draws the tower overview from the model that tower() returns. init binds the buttons and fixed
 * texts, onEnter requests data and draws what is already held, and the network observers redraw
 * when a successful reply arrives. A promotion runs as a chain: confirm dialog, request, reply,
 * playPromoteAnimation, then actionOnAnimationEnd, which redraws and offers the reward. Pop-ups
 * are held back from the request on and touches from the start of the animation, so a change to
 * one link of the chain has to keep these switches paired.
 */
#include "screens/hub/InfinityLayer.h"

#include <algorithm>
#include <string>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/ObjView.h"
#include "data/config/InfiRewardConfig.h"
#include "data/config/InfiRewardDat.h"
#include "data/config/InfinityLevelConfig.h"
#include "data/config/InfinityLevelDat.h"
#include "data/config/OpenSystemConfig.h"
#include "data/config/OpenSystemDat.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/model/GameData.h"
#include "data/model/InfiTopHistoryData.h"
#include "data/model/InfinityLevelData.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "network/NetManager.h"
#include "screens/social/RankPopUpView.h"
#include "screens/hub/ChallengeLootPopUp.h"

using namespace engine;
using zr::animation::ZRCharaInst;

namespace {

constexpr int kOpenSystemTower = 2;
constexpr int kTowerActivity = 8;
constexpr int kShopTabTower = 4;

LocalizationUtil* loc() { return LocalizationUtil::getInstance(); }
GameScene* scene() { return GameScene::getInstance(); }
// Callers use the result without a null test, so the game data must hold a tower model before this
// screen is entered.
InfinityLevelData* tower() { return GetGameData()->getInfinityLevelData(); }

// A null widget or one that is not a label fails the cast and is skipped, which lets callers pass
// a lookup result straight in.
void setText(ui::Widget* w, const std::string& text) {
  if (auto* label = dynamic_cast<ui::Label*>(w)) label->setText(text);
}

// Joins layer and level for display: 3 and 4 give "3-4".
std::string pair(int a, int b) { return std::to_string(a) + "-" + std::to_string(b); }

}  // namespace

// With 9 passed and the layer finished the result is 10; 12 passed is cut to 10 and a negative
// count becomes 0. The result can therefore serve as a bound on m_pips.
int InfinityLayer::progressCount(int passed, bool finished) {
  return std::clamp(passed + (finished ? 1 : 0), 0, kPips);
}

bool InfinityLayer::init() {
  if (!BaseLayer::init() || !loadLayout("InfinityView")) return false;
  // A name that the layout does not have is passed over, so the screen still opens without that
  // button.
  auto bind = [this](const char* name, void (InfinityLayer::*handler)(Ref*, ui::TouchEventType)) {
    if (auto* w = getWidgetByName(name)) w->addTouchEventListener(this, ui::toucheventselector(handler));
  };
  bind("return_btn", &InfinityLayer::onExitTouched);
  bind("rank_btn", &InfinityLayer::onRankTouched);
  bind("reset_btn", &InfinityLayer::onResetTouched);
  bind("shop_btn", &InfinityLayer::onShopTouched);
  bind("level0_fight", &InfinityLayer::onFightTouched);
  bind("level1_promote", &InfinityLayer::onPromoteTouched);
  const std::pair<const char*, const char*> titles[] = {
      {"high_rank", "INFI_HISTORY_MAP"},        {"high_rank_name", "INFI_HISTORY_PLAYER"},
      {"high_reward", "INFI_HISTORY_REWARD"},   {"rank_label", "INFI_RANK_BTN"},
      {"my_high_rank", "INFI_MY_HIGHEST"},      {"my_cur_level", "INFI_CUR_MAP"},
      {"today_reset", "INFI_RESET_NUM"},        {"reset_label", "INFI_RESET_BTN"},
      {"shop_label", "ShopGeneralTitle"},       {"level0_progress_title", "INFI_CUR_PROGRESS"},
      {"level0_fight_label", "INFI_CHALLENGE_BTN"}, {"level1_reward_title", "INFI_LEVELUP_REWARD"},
      {"level1_promote_label", "INFI_PROMOTE_BTN"}, {"level2_desc", "INFI_REWARD_DESC"},
  };
  for (const auto& t : titles) setText(getWidgetByName(t.first), loc()->getDataByKey(t.second));
  // The total is fixed text, so it has to change together with kPips.
  setText(getWidgetByName("p_max"), "/10");
  // The pips are named p0 to p9. One that is missing stays null here, and refresh tests for that.
  for (int i = 0; i < kPips; ++i) m_pips[i] = getWidgetByName("p" + std::to_string(i));
  if (auto* bg = getWidgetByName("high_reward_bg")) {
    m_recordIcon = ObjView::create();
    m_recordIcon->setScale(0.5f);
    m_recordIcon->setPosition(Vec2(bg->getSize().width / 2, bg->getSize().height / 2));
    bg->addChild(m_recordIcon);
    // The frame stays hidden until refreshTopRanks has a reward to put in it.
    bg->setVisible(false);
  }
  if (auto* bg = getWidgetByName("level1_reward_bg")) {
    m_promoteIcon = ObjView::create();
    m_promoteIcon->setScale(0.6f);
    m_promoteIcon->setPosition(Vec2(bg->getSize().width / 2, bg->getSize().height / 2));
    bg->addChild(m_promoteIcon);
  }
  for (const char* name : {"open_panel", "close_panel", "close_label", "close_img", "level0", "level1", "level2",
                           "high_rank_value", "high_rank_name_value", "high_reward_value", "my_high_rank_value",
                           "my_cur_level_value", "today_reset_value", "p_curr", "level1_reward_num", "shopimg",
                           "level0_title", "level1_title", "level2_title"}) {
    getWidgetByName(name);
  }
  return true;
}

void InfinityLayer::onEnter() {
  BaseLayer::onEnter();
  if (OpenSystemDat* row = GetOpenSystemConfig()->getInfo(kOpenSystemTower)) {
    row->setHasRuned(true);
    SettingCache::getInstance()->saveNewImgCache();
  }
  UIDataSharer::getInstance()->setLastActId(kTowerActivity);
  NetManager* net = NetManager::getInstance();
  // Coming back from the activity level screen reuses the model already held, unless no data has
  // arrived yet; any other way in asks the server again. The top history is requested on every
  // entry.
  if (tower()->isFirstData() || scene()->m_previousState != kGameStateActivityLevel) net->requestInfinityInfo();
  net->requestInfinityTopHistory();
  // Draws the held values at once; the replies to the requests above redraw through the observers.
  refresh();
}

void InfinityLayer::onExit() { BaseLayer::onExit(); }

// The same key is enabled in playPromoteAnimation and disabled in actionOnAnimationEnd, so the
// three places must agree.
void InfinityLayer::registerTouchProtects() { m_touchProtectKeys.push_back(kPromoteTouchProtect); }

void InfinityLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  // Shared success test of the four observers. A failed info, reset or history reply leaves the
  // screen as it was.
  auto ok = [](Ref* o) { return NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(o)); };
  nc->addObserver(this, [this, ok](Ref* o) { if (ok(o)) refresh(); }, "gamelogic.infiniteLevelHandler.info");
  nc->addObserver(this, [this, ok](Ref* o) { if (ok(o)) refresh(); }, "gamelogic.infiniteLevelHandler.reset");
  // A refused promotion plays nothing, so nothing would give the pop-ups
  // back until the next screen: give them back at once.
  nc->addObserver(this, [this, ok](Ref* o) {
    if (ok(o)) {
      // No refresh here: the old layer stays on view while the animation plays, and
      // actionOnAnimationEnd redraws afterwards.
      playPromoteAnimation();
    } else {
      GetGameData()->setEnableShowPopup(true);
    }
  }, "gamelogic.infiniteLevelHandler.levelUp");
  nc->addObserver(this, [this, ok](Ref* o) { if (ok(o)) refreshTopRanks(); },
                  "gamelogic.infiniteLevelHandler.topHistory");
}

// Redraws everything that depends on the player's own progress; the record holder and the record
// reward belong to refreshTopRanks. It sends no request, so it can run before a reply has arrived.
void InfinityLayer::refresh() {
  InfinityLevelData* t = tower();
  int layer = t->getCurLayer(), passed = t->getCurLevel();
  bool finished = t->isCurLayerFinish();
  setText(getWidgetByName("today_reset_value"), std::to_string(t->getTodayCanResetCount()));
  // The three panels stand for the current layer and the two above it: on layer 5 the titles get
  // 5, 6 and 7.
  for (int i = 0; i < 3; ++i) {
    setText(getWidgetByName("level" + std::to_string(i) + "_title"), DialogText::format("INFI_LEVEL_TITLE", layer + i));
  }
  // A rank below 1 means the player is not ranked and shows a text in place of a number.
  setText(getWidgetByName("my_high_rank_value"),
          t->getMyRank() < 1 ? std::string(loc()->getDataByKey("INFI_NO_RANK")) : std::to_string(t->getMyRank()));
  // Shows the level to be played next, held at the last one: on layer 3 with 4 passed it reads
  // "3-5", and with 10 passed "3-10" rather than "3-11".
  setText(getWidgetByName("my_cur_level_value"), pair(layer, std::min(passed + 1, kPips)));
  // The count is clamped, so a server count past ten lights ten pips and
  // never indexes a pip that is not there.
  m_lit = progressCount(passed, finished);
  auto* curr = dynamic_cast<ui::Label*>(getWidgetByName("p_curr"));
  auto* max = dynamic_cast<ui::Label*>(getWidgetByName("p_max"));
  if (curr && max) {
    curr->setText(std::to_string(m_lit));
    curr->setAnchorPoint(Vec2(1, 0.5f));
    max->setAnchorPoint(Vec2(0, 0.5f));
    // Both labels get the same x, the count ending there and the total starting there, so they
    // touch. Shifting x by half the difference in width centres the pair: widths 20 and 40 in a
    // parent 200 wide give x = 90, and the text runs from 70 to 130. The count's text must be set
    // before this, because its width is measured here.
    float x = (curr->getContentSize().width - max->getContentSize().width) / 2 + curr->getParent()->getContentSize().width / 2;
    curr->setPositionX(x);
    max->setPositionX(x);
  }
  for (int i = 0; i < kPips; ++i) {
    if (m_pips[i]) m_pips[i]->setVisible(i < m_lit);
  }
  ui::Widget* open = getWidgetByName("open_panel");
  ui::Widget* close = getWidgetByName("close_panel");
  // Shows one of the two panels and hides the other. The enabled flag is switched along with
  // visibility, so the hidden panel is disabled as well.
  auto panels = [&](bool opened) {
    if (open) open->setEnabled(opened), open->setVisible(opened);
    if (close) close->setEnabled(!opened), close->setVisible(!opened);
  };
  // The row of the next layer picks one of three cases: no row means there is no higher layer and
  // shows the closed panel with its picture; a finished promotion quest shows the open panel; an
  // unfinished one shows the closed panel with the quest's text.
  InfinityLevelDat* next = GetInfLevelConfig()->getDatById(layer + 1);
  // Cleared first because only the open case sets it again.
  m_promoteActive = false;
  if (!next) {
    panels(false);
    if (auto* img = getWidgetByName("close_img")) img->setVisible(true);
    if (auto* label = getWidgetByName("close_label")) label->setVisible(false);
  } else if (t->isPromoteQuestFinish()) {
    panels(true);
    // The finished quest opens the panel, but the button also needs all ten pips: with 9 lit it is
    // visible and grey.
    m_promoteActive = m_lit == kPips;
    if (auto* promote = getWidget<ui::Button>("level1_promote")) {
      // onPromoteTouched does not test m_promoteActive itself, so turning touch off here is what
      // keeps a grey button from opening the dialog.
      promote->setTouchEnabled(m_promoteActive);
      UIUtil::setUIButtonGrayscaleEnable(promote, !m_promoteActive);
    }
    if (auto* label = getWidget<ui::Label>("level1_promote_label")) {
      UIUtil::setUILabelColor(label, m_promoteActive ? Color3B(255, 255, 255) : Color3B(161, 161, 161));
    }
    // The reward for leaving a layer is stored in that layer's own row, not in the next one.
    // actionOnAnimationEnd follows the same rule when it reads the row below the new layer.
    InfinityLevelDat* row = GetInfLevelConfig()->getDatById(layer);
    ui::Widget* bg = getWidgetByName("level1_reward_bg");
    ui::Widget* num = getWidgetByName("level1_reward_num");
    if (bg) bg->setVisible(row != nullptr);
    if (num) num->setVisible(row != nullptr);
    if (row) {
      if (m_promoteIcon) m_promoteIcon->load(row->getRewardId());
      setText(num, "x" + std::to_string(row->getRewardNum()));
    }
  } else {
    panels(false);
    if (auto* img = getWidgetByName("close_img")) img->setVisible(false);
    ui::Widget* label = getWidgetByName("close_label");
    if (label) label->setVisible(true);
    // The quest comes from the row of the layer to be reached; an id without a quest leaves the
    // text empty.
    QuestDat* quest = GetQuestConfig()->getDatById(next->getQuestId());
    setText(label, quest ? quest->getQuestDesc() : std::string());
  }
}

// The two halves are independent: the holder's name and floor come from the server's history and
// keep their old text while there is none, whereas the reward comes from the config and needs no
// reply.
void InfinityLayer::refreshTopRanks() {
  InfiTopHistoryData* top = tower()->getTopHistoryData();
  if (top) {
    setText(getWidgetByName("high_rank_name_value"), top->getNick());
    setText(getWidgetByName("high_rank_value"), pair(top->getLevel(), top->getSubLevel()));
  }
  InfiRewardDat* reward = GetInfiRewardConfig()->getHighestReward();
  if (!reward) return;
  if (m_recordIcon) m_recordIcon->load(reward->getRewardId());
  if (auto* bg = getWidgetByName("high_reward_bg")) bg->setVisible(true);
  setText(getWidgetByName("high_reward_value"), "x" + std::to_string(reward->getRewardNum()));
}

// Opens an OK/Cancel dialog that reports to the given method. The method is called with the
// pressed button and has to tell OK from Cancel by its tag. If no dialog can be made, nothing is
// asked and nothing is sent.
void InfinityLayer::showConfirm(const char* key, void (InfinityLayer::*confirm)(Node*, CommonPopUpView*)) {
  auto* dialog = dynamic_cast<CommonPopUpView*>(scene()->popupByType(-1));
  if (!dialog) return;
  dialog->setup(loc()->getDataByKey(key), loc()->getDataByKey("Common_MsgTitle"), kAlertModeOkCancel, this,
                popupselector(confirm), true);
  dialog->showInParent(scene()->getPopUpLayer(), 0);
}

void InfinityLayer::onExitTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  // Falls back to the activity screen when there is no earlier state to return to.
  if (!scene()->goToLastGameState()) scene()->setNextState(kGameStateActivity, 2);
}

void InfinityLayer::onRankTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  NetManager::getInstance()->requestInfinityTopRanks();
  // The pop-up opens without waiting for the reply to the request just sent.
  auto* dialog = dynamic_cast<RankPopUpView*>(scene()->popupByType(kPopUpRank));
  if (!dialog) return;
  dialog->setType(kRankPopUpTower);
  dialog->showInParent(this, 100);
}

void InfinityLayer::onResetTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  // Tested on the held model before asking, so a player without resets gets a message instead of a
  // dialog.
  if (tower()->getTodayCanResetCount() < 1) {
    scene()->showMsg(loc()->getDataByKey("INFI_RESET_NOTENOUGH"));
    return;
  }
  showConfirm("INFI_RESET_CONFIRM", &InfinityLayer::onResetConfirm);
}

void InfinityLayer::onResetConfirm(Node* button, CommonPopUpView*) {
  // Nothing is redrawn here; that waits for the reset reply and its observer.
  if (button && button->getTag() == kButtonTagOk) NetManager::getInstance()->requestInfinityReset();
}

void InfinityLayer::onShopTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  scene()->setNextState(kGameStateSecretShop, kShopTabTower);
}

void InfinityLayer::onFightTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  scene()->setNextState(kGameStateActivityLevel, 0);
}

void InfinityLayer::onPromoteTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  showConfirm("INFI_PROMOTE_CONFIRM", &InfinityLayer::onPromoteConfirm);
}

void InfinityLayer::onPromoteConfirm(Node* button, CommonPopUpView*) {
  // Cancel has to leave before the lines below, or pop-ups would be switched off with no reply
  // coming to switch them on again.
  if (!button || button->getTag() != kButtonTagOk) return;
  NetManager::getInstance()->requestInfinityPromote();
  GetGameData()->setEnableShowPopup(false);
}

// Plays the same animation on the three layer panels at once. The instances are made on the first
// promotion and kept as hidden children, so a later one only shows and replays them.
void InfinityLayer::playPromoteAnimation() {
  scene()->enableTouchProtection(kPromoteTouchProtect);
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  for (int i = 0; i < 3; ++i) {
    ui::Widget* panel = getWidgetByName("level" + std::to_string(i));
    if (!panel) continue;
    if (!m_promoteAni[i]) {
      m_promoteAni[i] = manager->createInstanceOfId("animation/ui_main.chr", nullptr);
      // The slot stays null, so the next promotion tries again to create it.
      if (!m_promoteAni[i]) continue;
      // The tags run from kPromoteAniTag to kPromoteAniTag + 2, and actionOnAnimationEnd tells the
      // panels apart by them.
      m_promoteAni[i]->setTag(kPromoteAniTag + i);
      m_promoteAni[i]->setPosition(Vec2(panel->getSize().width / 2, panel->getSize().height / 2));
      panel->addChild(m_promoteAni[i], 100);
      if (auto* inst = dynamic_cast<ZRCharaInst*>(m_promoteAni[i])) inst->setDelegate(this);
    }
    m_promoteAni[i]->setVisible(true);
    if (auto* inst = dynamic_cast<ZRCharaInst*>(m_promoteAni[i])) inst->playAniByName("ui_uplayer", false);
  }
  // Without the animation the promotion still ends.
  if (!m_promoteAni[0]) actionOnAnimationEnd(nullptr, nullptr);
}

// Runs once for each panel's animation. Each instance hides itself, but only the one tagged
// kPromoteAniTag, or a call without an instance, goes on to the closing part, so that the loot
// pop-up opens once and not three times.
void InfinityLayer::actionOnAnimationEnd(zr::animation::ZRAnimation*, ZRCharaInst* instance) {
  if (instance) {
    GetGameData()->setEnableShowPopup(true);
    scene()->checkIfHasCompleteMainQuest();
    instance->setVisible(false);
    if (instance->getTag() != kPromoteAniTag) return;
  }
  scene()->disableTouchProtection(kPromoteTouchProtect);
  // Has to come after the animation: this is where the titles and pips move on to the new layer.
  refresh();
  int layer = tower()->getCurLayer();
  // Layer 1 has no layer below it and so no reward to show.
  if (layer == 1) return;
  // The model already holds the new layer, so the reward earned is one row down: a promotion from
  // 4 to 5 reads row 4.
  InfinityLevelDat* below = GetInfLevelConfig()->getDatById(layer - 1);
  if (!below) return;
  if (auto* dialog = dynamic_cast<ChallengeLootPopUp*>(scene()->popupByType(kPopUpChallengeLoot))) {
    dialog->showInParent(scene()->getPopUpLayer(), 0);
    dialog->loadReward({{below->getRewardId(), below->getRewardNum()}});
  }
}
