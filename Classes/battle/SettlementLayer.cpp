// The battle result screen: entering, the counters, the level-up and
// leaving. The post-battle draw is in SettlementLayerDraw.cpp, the drop pages
// in SettlementLayerDrops.cpp, the campaign progress and the routing in
// SettlementLayerRouting.cpp, the bonuses, the luck line and the card backs'
// fly-in in SettlementLayerIntro.cpp, the tutorial's guidance in
// SettlementLayerTutorial.cpp.
#include "battle/SettlementLayer.h"

#include <algorithm>
#include <cmath>

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/SoundManager.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/MoneyView.h"
#include "battle/BattleAddFriendView.h"
#include "battle/PlayerLevelUpLayer.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "data/config/PlayerConfig.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "network/NetManager.h"
#include "screens/login/TutorialLayer.h"

namespace {

const char* text(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// A null label is skipped, so callers can pass the result of a widget lookup straight in without
// checking that the layout has it.
void setLabel(engine::ui::Label* label, const std::string& value) {
  if (label) label->setText(value);
}

std::string plus(int n) { return "+" + std::to_string(n); }

}  // namespace

// The layer holds its own reference to m_friendView, so it has to be given back here and not left
// to the child tree.
SettlementLayer::~SettlementLayer() { engine::safeRelease(m_friendView); }

// Binds the layout's widgets and their touch handlers once. Whatever depends on the battle result
// is set per visit in refreshOnEnter, so nothing here may read the result. A missing widget just
// leaves its pointer null, and the users of these pointers test for that.
bool SettlementLayer::init() {
  if (!BaseLayer::init() || !loadLayout("SettlementView")) return false;
  for (int i = 0; i < kCardBacks; ++i) {
    m_backs[i] = getWidget<engine::ui::Button>("card_back_button_" + std::to_string(i));
    m_containers[i] = getWidgetByName("card_container_" + std::to_string(i));
    m_shadows[i] = getWidgetByName("card_shadow" + std::to_string(i));
    // Positions and scales are read right after the layout loads, before any animation has run, so
    // they are the layout's own values.
    if (m_backs[i]) m_backPlaces[i] = m_backs[i]->getPosition();
    if (m_shadows[i]) {
      m_shadowPlaces[i] = m_shadows[i]->getPosition();
      m_shadowScales[i] = m_shadows[i]->getScale();
    }
    if (m_backs[i])
      m_backs[i]->addTouchEventListener([this, i](engine::Ref*, engine::ui::TouchEventType phase) {
        // Acts on the release only, so a touch that begins on the card and is dragged off does not
        // count. The index is captured by value because the loop variable is gone by then.
        if (phase == engine::ui::TOUCH_EVENT_ENDED) onCardBackTouched(i);
      });
  }
  m_next = getWidget<engine::ui::Button>("next_level_button");
  if (m_next)
    m_next->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType phase) {
      if (phase == engine::ui::TOUCH_EVENT_ENDED) leave(0);
    });
  m_nextLabel = getWidget<engine::ui::Label>("next_level_label");
  setLabel(m_nextLabel, text("BattleSettle_GoOn"));
  m_share = getWidget<engine::ui::Button>("share_btn");
  m_shareLabel = getWidget<engine::ui::Label>("share_label");
  setLabel(m_shareLabel, text("Share_Txt"));
  m_bar = getWidget<engine::ui::LoadingBar>("exp_bar");
  if ((m_dropPages = getWidget<engine::ui::PageView>("pageview")))
    m_dropPages->addEventListenerPageView([this](engine::Ref*, engine::ui::PageViewEventType) { refreshDropArrows(); });
  m_levelLabel = getWidget<engine::ui::Label>("player_level_label");
  // The dark-gold level reads on the dark panel by its white outline.
  // Its colour is the letters' fill: a tint of the whole label would tint the outline too.
  if (m_levelLabel) {
    UIUtil::setUILabelBasicAttr(m_levelLabel, "comic sans ms.ttf", 36, engine::Color3B(131, 110, 0));
    UIUtil::setUILabelBoldStroke(m_levelLabel, engine::Color3B(255, 255, 255), 4, 2);
  }
  for (const char* name : {"reroll_title", "reroll_value"}) {
    if (auto* label = getWidget<engine::ui::Label>(name)) UIUtil::setUILabelBoldStroke(label, engine::Color3B::BLACK, 2, 1);
  }
  m_expLabel = getWidget<engine::ui::Label>("exp_label");
  m_coinLabel = getWidget<engine::ui::Label>("gain_coin_label");
  m_coinView = MoneyView::create();
  m_coinView->setType(0, false);
  m_coinView->setBackgroundIsLight(false);
  if (engine::ui::Widget* panel = getWidgetByName("coin_panel")) {
    m_coinView->setPosition(engine::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
    panel->addChild(m_coinView);
  }
  // Same set-up as the coin view, but with type 1. This one is fed from getGem, the other from
  // getCoin.
  m_gemView = MoneyView::create();
  m_gemView->setType(1, false);
  m_gemView->setBackgroundIsLight(false);
  if (engine::ui::Widget* panel = getWidgetByName("gem_panel")) {
    m_gemView->setPosition(engine::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
    panel->addChild(m_gemView);
  }
  for (int i = 0; i < 3; ++i) {
    if (auto* button = getWidget<engine::ui::Button>("losebtn" + std::to_string(i))) {
      // Buttons 0, 1 and 2 give the reasons 2, 3 and 4. The next button passes 0, so leave can
      // tell the exits apart through m_reason.
      int reason = 2 + i;
      button->addTouchEventListener([this, reason](engine::Ref*, engine::ui::TouchEventType phase) {
        if (phase == engine::ui::TOUCH_EVENT_ENDED) leave(reason);
      });
    }
  }
  initBonusLabels();
  // Starts the per-frame update that runs the counters. It waits on m_clock, which onEnter sets
  // back to zero.
  scheduleUpdate();
  return true;
}

void SettlementLayer::registerTouchProtects() { m_touchProtectKeys.push_back(kGoodPopupTouch); }

// The screen picks up again here after each step that finishes elsewhere: the draw replies, the
// tutorial step's reply and the closing of the level-up layer. The names must match those posted
// by the senders exactly.
void SettlementLayer::addNotificationListener() {
  auto* center = engine::NotificationCenter::getInstance();
  center->addObserver(this, [this](engine::Ref* o) { onReceiveDrawCardMsg(o); }, "gamelogic.battleHandler.draw");
  center->addObserver(this, [this](engine::Ref* o) { onReceiveBattleDrawInfo(o); },
                      "gamelogic.battleHandler.drawInfo");
  center->addObserver(this, [this](engine::Ref* o) { onReceiveGiveUpBattleDraw(o); },
                      "gamelogic.battleHandler.giveUpDraw");
  center->addObserver(this, [this](engine::Ref*) {
    if (m_gemView) m_gemView->setNum(GetGameData()->getPlayerData()->getGem());
  }, "onCoinChange");
  center->addObserver(this, [this](engine::Ref*) { onPlayerLevelUpClosed(); }, "notify_playerlvup_close");
  center->addObserver(this, [this](engine::Ref* o) { onReceiveTutorialComplete(o); },
                      "gamelogic.tutorialHandler.stepComplete");
  center->addObserver(this, [this](engine::Ref*) { checkTutorial(); }, TutorialLayer::kNextStepNotification);
}

bool SettlementLayer::isWin() const { return GetGameData()->getBattleData()->getIsWin(); }

// Returns 0 for a level that has no row. Callers must test for that before dividing, as refreshBar
// does, and treat it as a level with nothing to fill, as update does.
int SettlementLayer::needOf(int level) {
  const PlayerDat* row = GetPlayerConfig()->getDatByLevel(level);
  return row ? row->getNeedExp() : 0;
}

// The same layer can be entered repeatedly, so the state of the previous visit is cleared first.
// m_leaving matters most: left true, it would make leave ignore every press.
void SettlementLayer::onEnter() {
  BaseLayer::onEnter();
  m_clock = 0;
  m_touchedBack = -1;
  m_reason = 0;
  m_drawPending = false;
  m_leaving = false;
  m_justUnlock = false;
  MapData* maps = GetGameData()->getMapData();
  // Kept for the whole visit, because update and onPlayerLevelUpClosed both hand it to
  // showUnlockPopup later.
  m_mapId = maps->getIsActMap() ? maps->getCurrentActMapId() : maps->getCurrentMapId();
  UIDataSharer* sharer = UIDataSharer::getInstance();
  if (sharer->getIsJumpToSettleWhenLogin()) {
    prepareForDataWhenJumpToSettle();
    const int mode = ResourceHelper::getMapMode(m_mapId);
    if (mode >= 1 && mode <= 3) sharer->setJumpToLastMap(true);
  }
  // Cleared once it has been read, so the jump from login is handled for one visit only. The
  // refresh below has to follow the preparation above, since it reads the settle result.
  sharer->setIsJumpToSettleWhenLogin(false);
  refreshOnEnter();
}

// Puts the screen back to its starting look, works out the gains and raises the flags that update
// counts down. A win keeps its exit hidden here; the delayed callback at the end takes over once
// the fly-in time has passed.
void SettlementLayer::refreshOnEnter() {
  m_levelUpShown = 0;
  m_unlockShown = false;
  const SettleResult& s = GetGameData()->getBattleData()->getSettleResult();
  bool win = isWin();
  // The card backs take touches once they have flown in.
  for (int i = 0; i < kCardBacks; ++i) {
    if (!m_backs[i]) continue;
    m_backs[i]->setTouchEnabled(false);
    m_backs[i]->setVisible(win);
    m_backs[i]->setTag(-1);
    // The turning animations and the drawn objects' views of a last visit go.
    if (m_containers[i]) m_containers[i]->removeAllChildren();
    m_shownSlots[i] = -1;
  }
  m_justUnlock = win && isJustUnlock();
  // With a level gained, the shield takes touches while the bar fills. update lowers it again when
  // it brings up the level-up layer.
  if (engine::ui::Widget* shield = getWidgetByName("touch_protect_panel"))
    shield->setTouchEnabled(s.levelBefore < s.levelAfter);
  // Experience gained across the levels passed on the way.
  if (s.levelAfter <= s.levelBefore) {
    m_totalExp = std::max(s.expAfter - s.expBefore, 0);
  } else {
    // Sums the rest of the first level, the full levels between and the part of the last. Going
    // from level 3 with 40 to level 5 with 20, with needs of 100 and 150, gives 20 + (100 - 40) +
    // 150 = 230.
    m_totalExp = s.expAfter;
    for (int level = s.levelBefore; level < s.levelAfter; ++level)
      m_totalExp += needOf(level) - (level == s.levelBefore ? s.expBefore : 0);
    // A first level without a row counts as need 0, which can push the sum below zero: 50 before
    // and 10 after gives 10 + 0 - 50 = -40, shown as 0.
    m_totalExp = std::max(m_totalExp, 0);
  }
  splitBonuses(s);
  // The shown values start from the state before the battle, and update moves them towards the
  // state after it. Drawing the bar now keeps the old level on screen until the counting starts.
  m_shownLevel = s.levelBefore;
  m_shownExp = s.expBefore;
  m_shownExpGain = m_shownCoinGain = 0;
  refreshBar();
  setLabel(m_expLabel, "+0");
  setLabel(m_coinLabel, "+0");
  for (const char* name : {"vip_gain_exp", "vip_gain_coin", "lumo_member_img", "lumo_member_val_label", "vip_img"})
    if (engine::ui::Widget* w = getWidgetByName(name)) w->setVisible(false);
  // With nothing gained the flag stays down, and the label keeps the "+0" set above.
  m_expAnimating = m_totalExp > 0;
  // A level gained always fills the bar, even when the table gives no needs.
  m_barAnimating = m_totalExp > 0 || s.levelAfter > s.levelBefore;
  m_coinAnimating = s.coins > 0;
  setLabel(getWidget<engine::ui::Label>("gain_friend_label"), plus(win ? s.friendshipPoints : 0));
  for (const char* name : {"coin_panel", "gem_panel", "ImageView_94", "drop_card_panel", "drawcard_panel",
                           "lumo_share_info_panel"})
    if (engine::ui::Widget* w = getWidgetByName(name)) w->setVisible(win);
  if (auto* banner = getWidget<engine::ui::ImageView>("top_bg"))
    banner->loadTexture(win ? "UI/pvp_960/challenge_win.png" : "UI/pvp_960/challenge_lose.png");
  if (auto* word = getWidget<engine::ui::ImageView>("ImageView_92"))
    word->loadTexture(win ? "UI/settle_960/text_challengewin.png" : "UI/settle_960/text_challengelose.png");
  if (engine::ui::Widget* lose = getWidgetByName("lose_panel")) {
    lose->setVisible(!win);
    lose->setEnabled(!win);
    // The tag serves as a done mark: the texts are filled on the first loss and kept for later
    // visits. It relies on the layout giving this panel tag 0.
    if (!win && lose->getTag() == 0) {
      lose->setTag(1);
      static const char* kTitles[] = {"Upgrade_Title", "Evo_Title", "ShopTag_Draw"};
      static const char* kDescs[] = {"LoseDesc_Upgrade", "LoseDesc_Evo", "LoseDesc_DrawCard"};
      for (int i = 0; i < 3; ++i) {
        // The titles are bitmap font labels, a different type from the other texts, so setLabel
        // cannot take them.
        if (auto* title = dynamic_cast<engine::ui::LabelBMFont*>(getWidgetByName("losetitle" + std::to_string(i))))
          title->setText(text(kTitles[i]));
        setLabel(getWidget<engine::ui::Label>("losedesc" + std::to_string(i)), text(kDescs[i]));
      }
      setLabel(getWidget<engine::ui::Label>("lose_hint_txt"), text("LoseDesc_Title"));
    }
  }
  if (engine::ui::Widget* video = getWidgetByName("video_panel")) video->setVisible(false);
  refreshLuck();
  refreshDrops();
  playFlyIn();
  if (m_coinView) m_coinView->setNum(GetGameData()->getPlayerData()->getCoin());
  if (m_gemView) m_gemView->setNum(GetGameData()->getPlayerData()->getGem());
  refreshCost();
  refreshDrawBtnStatus();
  // Until the card backs have landed only a loss may leave.
  if (engine::ui::Widget* price = getWidgetByName("reroll_panel")) price->setVisible(false);
  if (m_share) {
    m_share->setVisible(false);
    m_share->setTouchEnabled(false);
  }
  if (m_next) {
    m_next->setVisible(!win);
    m_next->setTouchEnabled(!win);
  }
  auto* overlay = dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer());
  // During the tutorial the overlay is made ready again for this screen. Outside it, a loss checks
  // for guidance at once, while a win does not do so here.
  if (GetGameData()->getTutorialData()->isInTutorial()) {
    if (overlay) {
      overlay->reset();
      overlay->enableTutorialTouch();
    }
  } else if (!win) {
    checkTutorial();
  }
  // The wait is an action on this layer, so stopAllActions in onExit also cancels the callback if
  // the screen is left early.
  runAction(engine::Sequence::create({engine::DelayTime::create(win ? kFlyInWin : kFlyInLoss),
                                      engine::CallFunc::create([this] { onFlyAnimationFinish(); })}));
}

// Draws m_shownLevel and m_shownExp as they stand. With 60 of 150 the bar shows 40 percent; a need
// of 0 shows an empty bar instead of dividing by zero, and the cap holds it at 100.
void SettlementLayer::refreshBar() {
  setLabel(m_levelLabel, std::to_string(m_shownLevel));
  int need = needOf(m_shownLevel);
  if (m_bar) m_bar->setPercent(need > 0 ? std::min(m_shownExp * 100 / need, 100) : 0);
}

// Runs the bar, the experience counter and the coin counter independently, each until its own flag
// drops. Steps are per frame and not scaled by dt, so the pace follows the frame rate. The
// level-up layer or the unlock popup waits for the bar alone, not for the counters.
void SettlementLayer::update(float dt) {
  m_clock += dt;
  if (m_clock <= 0.15f) return;
  const SettleResult& s = GetGameData()->getBattleData()->getSettleResult();
  if (m_barAnimating) {
    int need = needOf(m_shownLevel);
    // The step is a fixed share of the level's need, so levels of different size fill in a similar
    // number of frames. The minimum of 1 keeps the bar moving when the need is smaller than
    // kBarSteps or zero.
    int step = std::max(need / kBarSteps, 1);
    // On the last level the step is cut to what is left: at 95 of a final 100, a step of 10
    // becomes 5.
    if (m_shownLevel >= s.levelAfter) step = std::min(step, std::max(s.expAfter - m_shownExp, 0));
    m_shownExp += step;
    if (m_shownLevel < s.levelAfter && (need <= 0 || m_shownExp >= need)) {
      // A level without a row has nothing to fill: the bar passes it.
      m_shownExp = need > 0 ? m_shownExp - need : 0;
      ++m_shownLevel;
      if (m_levelLabel)
        m_levelLabel->runAction(
            engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f)}));
    }
    if (m_shownLevel >= s.levelAfter && m_shownExp >= s.expAfter) {
      // The carry from the level before can exceed a small final value, for example 5 against 2,
      // so the end value is set outright.
      m_shownExp = s.expAfter;
      m_barAnimating = false;
    }
    refreshBar();
  }
  // The counters count the base gains; the bonuses pop in beside them.
  if (m_expAnimating) {
    // A base of 50 counts by 1 and takes 50 frames; a base of 250 counts by 2 and takes 125. With
    // a base of 0 the counter ends on its first frame, and the bonus still pops.
    int step = std::max(m_baseExp < 100 ? 1 : m_baseExp / 100, 1);
    m_shownExpGain = std::min(m_shownExpGain + step, m_baseExp);
    if (m_shownExpGain >= m_baseExp) {
      m_expAnimating = false;
      if (m_bonusExp > 0) popLabel("vip_gain_exp", m_bonusExp);
    }
    setLabel(m_expLabel, plus(m_shownExpGain));
  }
  if (m_coinAnimating) {
    int step = std::max(m_baseCoin < 100 ? 1 : m_baseCoin / 100, 1);
    m_shownCoinGain = std::min(m_shownCoinGain + step, m_baseCoin);
    // The bonuses appear only once the base amount is fully counted, and each one only if it is
    // above zero.
    if (m_shownCoinGain >= m_baseCoin) {
      m_coinAnimating = false;
      if (m_vipCoin > 0) popLabel("vip_gain_coin", m_vipCoin);
      if (m_lumoCoin > 0) {
        popLabel("lumo_member_val_label", m_lumoCoin);
        popLabel("lumo_member_img", -1);
      }
    }
    setLabel(m_coinLabel, plus(m_shownCoinGain));
  }
  if (!m_barAnimating && s.levelAfter > s.levelBefore) {
    // m_levelUpShown limits this to once per visit; the condition around it stays true on every
    // later frame.
    if (m_levelUpShown == 0) {
      ++m_levelUpShown;
      GameScene* scene = GameScene::getInstance();
      if (auto* levelUp = dynamic_cast<PlayerLevelUpLayer*>(scene->layerByType(kGameStatePlayerLevelUp, 0))) {
        // The scene hands out the layer, which may already be attached, so it is added only when
        // it has no parent.
        if (!levelUp->getParent() && scene->getPopUpLayer()) scene->getPopUpLayer()->addChild(levelUp, 10);
        levelUp->loadPlayerInfo(s.levelBefore, s.levelAfter);
      }
      // Lowered even when no level-up layer was found, as the screen would otherwise stay blocked.
      if (engine::ui::Widget* shield = getWidgetByName("touch_protect_panel")) shield->setTouchEnabled(false);
    }
  } else if (!m_barAnimating && !m_unlockShown && isWin()) {
    // Without a level gained, a win opens the unlock popup from here, with level 0. With one, this
    // branch is not reached and onPlayerLevelUpClosed opens it instead. The flag keeps it from
    // opening again on each frame.
    m_unlockShown = true;
    GameScene::getInstance()->showUnlockPopup(0, m_mapId);
  }
}

// The second half of the level-up path begun in update: the unlock popup has waited for the
// level-up layer to close and now gets the new level.
void SettlementLayer::onPlayerLevelUpClosed() {
  checkTutorial();
  GameScene::getInstance()->showUnlockPopup(GetGameData()->getBattleData()->getSettleResult().levelAfter, m_mapId);
}

// ---- leaving ----

void SettlementLayer::leave(int reason) {
  SoundManager::getInstance()->playButtonTouchEffect();
  // Set while a request is under way, so further presses play the sound but send nothing more.
  if (m_leaving) return;
  // The free draw is taken before the screen can be left.
  if (isWin() && GetGameData()->getBattleDrawCard()->getDrawTimes() == 0 &&
      !GetGameData()->getTutorialData()->isInTutorial())
    return;
  // Stored before any request goes out, because this method returns without waiting for the reply.
  m_reason = reason;
  // The tutorial comes first: its step is reported to the server, and the draws are not looked at.
  if (GetGameData()->getTutorialData()->isInTutorial()) {
    m_leaving = true;
    NetManager::getInstance()->requestTutorialComplete(GetGameData()->getTutorialData()->getStep());
    return;
  }
  // Draws that are still open are given up on the server before the screen is left.
  if (isWin() && GetGameData()->getBattleDrawCard()->canDraw()) {
    m_leaving = true;
    NetManager::getInstance()->requestGiveUpBattleDraw();
    return;
  }
  // Reached by a loss, or by a win with no draw left. No reply is needed, so it moves on at once.
  jumpToNextLevel();
}

void SettlementLayer::onExit() {
  for (engine::ui::Widget* container : m_containers)
    if (container) container->removeAllChildren();
  stopAllActions();
  // leave decides by this draw data, so the counts of this visit must not reach the next one.
  GetGameData()->getBattleDrawCard()->reset();
  BaseLayer::onExit();
}
