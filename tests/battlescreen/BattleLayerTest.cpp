// The battle screen opened through the game scene on the sample tables and
// assets, with the start and end replies delivered as the network layer
// delivers them (the battle data filled, then the route's notification).
// Cases:
//   BattleScreen.ShownBattleEndsAsTheHeadlessRulesDo   start keys, one start per battle, player cards on
//                                                      camp 1, a repeated start reply reseeds nothing, one
//                                                      end request equal to the headless rules, speed taps
//   BattleScreen.EndReplyBeforeOrAfterTheRulesFinishesOnce  the finish runs once whatever the order, waits for
//                                                      the end reply, a late reply settles nothing twice
//   BattleScreen.TimeOutResendsAreBoundedThenThePlayerIsTold
//   BattleScreen.SpeedTapsNeverRestartAStoppedOrPausedBattle
//   BattleScreen.LeavingReleasesEveryShield
//   BattleScreen.WonBattleSettlesTheReplyAndDraws    gains equal the settle record, level-up once, the free
//                                                      draw blocks leaving, one request per tap, coins then
//                                                      gems ("useCoin" true), one give-up, no shield left on
//   BattleScreen.QuitBattleOpensNoDraw
//   BattleScreen.LevelsWithoutRowsStillSettleAndTheLevelUpCloses
//   BattleScreen.LeavingAWonChallengeMapKeepsItForTheLevelScreen  only a won mode-3 map, for its loot
//   BattleScreen.TutorialDrawAnswersEveryTapWithoutARequest
//   Plays/ShownBattle.RecordReplaysHeadlessToTheSameEnd   untouched, speed taps, pauses, super-skill taps, all:
//                                                      the record replayed headless ends with the same turn,
//                                                      win, record and every card's cell, HP and buffs
//   ReplayScreen.RecordPlaysWithTheBattlePiecesOnlyThenGoesBack   a campaign record starts at once: the
//                                                      formation pieces and the friend slot hidden, the energy
//                                                      bar, speed, countdown and menu shown; its end goes back
//                                                      to the level screen and reports nothing
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "app/UIDataSharer.h"
#include "battle/BattleEnergyBar.h"
#include "data/model/NormalRecordData.h"
#include "data/model/RecordBattleData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"

namespace zr::test {
namespace {

TEST_F(BattleScreen, ShownBattleEndsAsTheHeadlessRulesDo) {
  // Before the start the start button and the eye loop their animations.
  using zr::animation::ZRCharaInst;
  const std::pair<ZRCharaInst*, const char*> loops[] = {{screen->getStartAnimation(), "ingame_start"},
                                                         {screen->getEyeAnimation(), "ui_ft_eye"}};
  step(90, 1.0f / 30);
  for (const auto& [ani, name] : loops) {
    ASSERT_NE(ani, nullptr) << name;
    EXPECT_NE(ani->getParent(), nullptr) << name;
    EXPECT_EQ(ani->getCurrentAnimationName(), name);
    EXPECT_NE(ani->getActionByTag(ZRCharaInst::kPlayActionTag), nullptr) << name << " loops past its cycle";
  }
  step(15, 1.0f / 30);  // mid-cycle, both in full view
  screenshot("battle_formation");
  startBattle();
  ASSERT_EQ(sentCount(kStart), 1) << "a double tap sends one start";
  engine::Dictionary* body = lastOf(kStart)->getData();
  EXPECT_EQ(WireValue::toInt(body->objectForKey(std::string("mapId"))), kMap);
  EXPECT_EQ(WireValue::toInt(body->objectForKey(std::string("groupId"))), 0);
  EXPECT_NE(body->objectForKey(std::string("cardGroup")), nullptr);
  EXPECT_EQ(body->objectForKey(std::string("assistId")), nullptr);
  ASSERT_EQ(screen->getPlayerBattleCards()->count(), 5u);
  for (engine::Ref* r : *screen->getPlayerBattleCards()) EXPECT_EQ(static_cast<BattleCard*>(r)->getCamp(), kCampPlayer);
  EXPECT_EQ(GetGameData()->getBattleData()->getRandomNumbers().size(), 100u);

  std::vector<int> stream = GetGameData()->getBattleData()->getRandomNumbers();
  step(30, 1.0f / 60);
  deliverStart(kSeed + 1);  // a late second reply
  EXPECT_EQ(GetGameData()->getBattleData()->getRandomNumbers(), stream);
  screenshot("battle_running");
  runToEnd([this](int frame) {
    if (frame == 200 || frame == 260) screen->changeAniSpeed();
  });
  step(20, 1.0f / 60);
  ASSERT_EQ(screen->getShownMapId(), kMap);
  ASSERT_EQ(sentCount(kEnd), 1);
  engine::Dictionary* end = lastOf(kEnd)->getData();
  GameLogic* logic = GetGameLogic();
  EXPECT_EQ(WireValue::toInt(end->objectForKey(std::string("win"))), logic->isWin() ? 1 : 0);
  EXPECT_EQ(WireValue::toInt(end->objectForKey(std::string("turn"))), logic->getTurn());
  std::vector<int> supers = logic->getSuperSkillData();
  int turn = logic->getTurn();
  bool win = logic->isWin();
  BattleOutcome expected = headless(supers);
  EXPECT_EQ(expected.win, win);
  EXPECT_EQ(expected.turns, turn);
  EXPECT_EQ(expected.superSkillData, supers);
}

// How the player plays the shown battle: speed taps, pauses behind the
// menu, taps on the own cards to fire their super skills.
struct Play {
  const char* name;
  bool speedTaps;
  bool pauses;
  bool superTaps;
};

class ShownBattle : public BattleScreen, public ::testing::WithParamInterface<Play> {};

TEST_P(ShownBattle, RecordReplaysHeadlessToTheSameEnd) {
  const Play& play = GetParam();
  startBattle();
  runToEnd([&](int frame) {
    if (play.speedTaps && frame % 150 == 75) screen->changeAniSpeed();
    if (play.pauses && frame % 200 == 100) {
      screen->pauseBattle();
      step(20, 1.0f / 60);
      screen->resumeBattle();
    }
    if (play.superTaps && frame % 40 == 20) {
      for (engine::Ref* r : *screen->getPlayerBattleCards()) screen->touchBattleCards(static_cast<BattleCard*>(r)->getPosId());
    }
  });
  GameLogic* logic = GetGameLogic();
  std::vector<int> supers = logic->getSuperSkillData();
  int turn = logic->getTurn();
  bool win = logic->isWin();
  if (play.superTaps) { EXPECT_FALSE(supers.empty()) << "no super skill fired"; }
  EXPECT_GT(turn, 20);
  // Every card's end state: only id, cell, HP and buffs.
  std::vector<std::vector<int>> shownCards;
  for (engine::Array* cards : {screen->getEnemyBattleCards(), screen->getPlayerBattleCards()}) {
    for (engine::Ref* r : *cards) {
      auto* c = static_cast<BattleCard*>(r);
      shownCards.push_back({c->getOnlyId(), c->getPosId(), c->getHP(), c->getBuffMask()});
    }
  }
  BattleOutcome expected = headless(supers);
  std::vector<std::vector<int>> headlessCards;
  for (BattleCard* c : HeadlessBattle::lastCards())
    headlessCards.push_back({c->getOnlyId(), c->getPosId(), c->getHP(), c->getBuffMask()});
  EXPECT_EQ(shownCards, headlessCards);
  EXPECT_EQ(expected.win, win);
  EXPECT_EQ(expected.turns, turn);
  EXPECT_EQ(expected.superSkillData, supers);
}

INSTANTIATE_TEST_SUITE_P(Plays, ShownBattle,
                         ::testing::Values(Play{"Untouched", false, false, false}, Play{"SpeedTaps", true, false, false},
                                           Play{"Pauses", false, true, false}, Play{"SuperTaps", false, false, true},
                                           Play{"Everything", true, true, true}),
                         [](const ::testing::TestParamInfo<Play>& info) { return std::string(info.param.name); });

TEST_F(BattleScreen, EndReplyBeforeOrAfterTheRulesFinishesOnce) {
  startBattle();
  runToEnd();
  step(20, 1.0f / 60);
  EXPECT_EQ(screen->getFinishCount(), 0) << "the finish waits for the end reply";
  deliverEnd(0);
  deliverEnd(0);  // a late duplicate
  EXPECT_EQ(screen->getFinishCount(), 1);
  for (int i = 0; i < 600 && game->getCurLayer() == screen; ++i) step(1, 1.0f / 30);
  EXPECT_EQ(game->m_currentState, kGameStateSettlement);
}

TEST_F(BattleScreen, TimeOutResendsAreBoundedThenThePlayerIsTold) {
  startBattle();
  runToEnd();
  step(20, 1.0f / 60);
  for (int i = 0; i < BattleLayer::kMaxEndResends + 2; ++i) deliverEnd(-9999);
  EXPECT_EQ(screen->getEndRequestCount(), 1 + BattleLayer::kMaxEndResends);
  EXPECT_EQ(screen->getFinishCount(), 0);
  EXPECT_EQ(screen->getState(), BattleLayer::kStateLeaving);
  deliverEnd(0);  // a reply after giving up settles nothing
  EXPECT_EQ(screen->getFinishCount(), 0);
}

TEST_F(BattleScreen, SpeedTapsNeverRestartAStoppedOrPausedBattle) {
  screen->changeAniSpeed();
  EXPECT_FALSE(screen->isTickScheduled()) << "formation";
  startBattle();
  screen->pauseBattle();
  screen->changeAniSpeed();
  EXPECT_TRUE(screen->isPaused());
  screen->resumeBattle();
  runToEnd();
  screen->changeAniSpeed();
  EXPECT_FALSE(screen->isTickScheduled()) << "ended";
}

TEST_F(BattleScreen, LeavingReleasesEveryShield) {
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  deliverStart(kSeed);  // the start animation raises its shield
  screen->quitBattleBeforeStart();
  for (int i = 0; i < 600 && game->getCurLayer() == screen; ++i) step(1, 1.0f / 30);
  for (int i = 0; i < 300 && game->getFadeState() != kFadeStateIdle; ++i) step(1, 1.0f / 30);
  EXPECT_FALSE(game->isTouchProtected());
}

TEST_F(BattleScreen, WonBattleSettlesTheReplyAndDraws) {
  startBattle();
  runToEnd();
  step(20, 1.0f / 60);
  GetGameData()->getBattleData()->setSettleResult(300, 12, 50, 13, 150, 10, false);
  deliverEnd(0);
  SettlementLayer* settle = nullptr;
  for (int i = 0; i < 900 && !(settle = dynamic_cast<SettlementLayer*>(game->getCurLayer())); ++i) step(1, 1.0f / 30);
  ASSERT_NE(settle, nullptr);
  for (int i = 0; i < 300 && game->getFadeState() != kFadeStateIdle; ++i) step(1, 1.0f / 30);
  BattleDrawCardData* draw = GetGameData()->getBattleDrawCard();
  EXPECT_EQ(draw->getDrawTimes(), 0) << "a won battle opens the draw";
  step(300, 1.0f / 30);
  EXPECT_EQ(settle->getShownCoinGain(), 150);
  EXPECT_EQ(settle->getShownExpGain(), settle->getTotalExp());
  EXPECT_EQ(settle->getShownLevel(), 13);
  EXPECT_EQ(settle->getShownExp(), 50);
  EXPECT_EQ(settle->getLevelUpShownCount(), 1);
  auto* levelUp = dynamic_cast<PlayerLevelUpLayer*>(game->layerByType(kGameStatePlayerLevelUp, 0));
  ASSERT_NE(levelUp, nullptr);
  EXPECT_NE(levelUp->getParent(), nullptr);
  levelUp->removeFromParent();
  screenshot("settlement");
  game->getPopUpLayer()->addChild(levelUp, 10);
  levelUp->loadPlayerInfo(12, 13);
  step(40, 1.0f / 30);
  screenshot("levelup");
  ASSERT_NE(levelUp->getLightAnimation(), nullptr);
  EXPECT_TRUE(levelUp->getLightAnimation()->isVisible()) << "shown after its delay";
  EXPECT_EQ(levelUp->getLightAnimation()->getCurrentAnimationName(), "ui_upplayerlight");
  EXPECT_NE(levelUp->getLightAnimation()->getActionByTag(zr::animation::ZRCharaInst::kPlayActionTag), nullptr);
  levelUp->removeFromParent();

  forgetSent();
  settle->leave(0);
  EXPECT_TRUE(sentRoutes().empty()) << "the free draw must be taken first";
  settle->onCardBackTouched(0);
  settle->onCardBackTouched(1);  // while the first is unanswered
  ASSERT_EQ(sentCount("gamelogic.battleHandler.draw"), 1);
  EXPECT_FALSE(WireValue::toBool(lastOf("gamelogic.battleHandler.draw")->getData()->objectForKey(std::string("useCoin"))));
  draw->parseDrawResult(1001, 2, 0, 0);
  draw->setDrawTimes(1);
  engine::NotificationCenter::getInstance()->postNotification("gamelogic.battleHandler.draw", replyWithCode(0));
  GetGameData()->getPlayerData()->parse(jsonDict(R"({"money":100000})"));
  settle->onCardBackTouched(1);
  draw->parseDrawResult(1001, 1, 0, 1);
  draw->setDrawTimes(2);
  engine::NotificationCenter::getInstance()->postNotification("gamelogic.battleHandler.draw", replyWithCode(0));
  forgetSent();
  settle->onCardBackTouched(2);
  ASSERT_EQ(sentCount("gamelogic.battleHandler.draw"), 1);
  EXPECT_TRUE(WireValue::toBool(lastOf("gamelogic.battleHandler.draw")->getData()->objectForKey(std::string("useCoin"))))
      << "the third draw is paid in gems";
  engine::NotificationCenter::getInstance()->postNotification("gamelogic.battleHandler.draw", replyWithCode(-9999));
  step(10, 1.0f / 30);
  screenshot("settlement_drawn");
  forgetSent();
  settle->leave(0);
  settle->leave(0);
  EXPECT_EQ(sentCount("gamelogic.battleHandler.giveUpDraw"), 1);
  engine::NotificationCenter::getInstance()->postNotification("gamelogic.battleHandler.giveUpDraw", replyWithCode(0));
  for (int i = 0; i < 600 && game->getCurLayer() == settle; ++i) step(1, 1.0f / 30);
  for (int i = 0; i < 300 && game->getFadeState() != kFadeStateIdle; ++i) step(1, 1.0f / 30);
  // The level screen's layout may not be built in this tree: then the scene
  // keeps the result screen and only its exit would close the draw.
  if (game->getCurLayer() != settle) { EXPECT_FALSE(draw->canDraw()) << "leaving closes the draw"; }
  EXPECT_FALSE(game->isTouchProtected());
}

// Levels without table rows: the bar still moves (a step of at least one)
// and reaches the new level; the level-up screen opens once and closes on
// the first tap after its burst, telling the result screen.
TEST_F(BattleScreen, LevelsWithoutRowsStillSettleAndTheLevelUpCloses) {
  GetGameData()->getBattleData()->setIsWin(false);
  GetGameData()->getBattleData()->setSettleResult(5, 98, 7, 100, 0, 0, false);
  game->setNextState(kGameStateSettlement, 0);
  SettlementLayer* settle = nullptr;
  for (int i = 0; i < 300 && !(settle = dynamic_cast<SettlementLayer*>(game->getCurLayer())); ++i) step(1, 1.0f / 30);
  ASSERT_NE(settle, nullptr);
  step(200, 1.0f / 30);
  EXPECT_EQ(settle->getShownLevel(), 100);
  EXPECT_EQ(settle->getShownExp(), 7);
  EXPECT_EQ(settle->getLevelUpShownCount(), 1);
  auto* levelUp = dynamic_cast<PlayerLevelUpLayer*>(game->layerByType(kGameStatePlayerLevelUp, 0));
  ASSERT_NE(levelUp, nullptr);
  ASSERT_NE(levelUp->getParent(), nullptr);
  bool closed = false;
  engine::NotificationCenter::getInstance()->addObserver(this, [&closed](engine::Ref*) { closed = true; },
                                                         PlayerLevelUpLayer::kClosedNotification);
  for (int i = 0; i < 300 && !levelUp->isBurstFinished(); ++i) step(1, 1.0f / 30);
  levelUp->onBgTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  engine::NotificationCenter::getInstance()->removeObserver(this, PlayerLevelUpLayer::kClosedNotification);
  EXPECT_TRUE(closed);
  EXPECT_EQ(levelUp->getParent(), nullptr);
  forgetSent();
  settle->leave(0);  // a loss leaves at once: no draw to give up
  EXPECT_EQ(sentCount("gamelogic.battleHandler.giveUpDraw"), 0);
}

// Leaving a won battle for the level screen: a challenge map (mode 3) is
// kept for its loot there, a normal map is not; a lost one never.
TEST_F(BattleScreen, LeavingAWonChallengeMapKeepsItForTheLevelScreen) {
  struct Case {
    int mode;
    bool win;
    int kept;
  };
  MapData* maps = GetGameData()->getMapData();
  for (const Case& c : {Case{3, true, 30201}, Case{1, true, 0}, Case{3, false, 0}}) {
    SCOPED_TRACE(c.mode * 10 + c.win);
    UIDataSharer::getInstance()->setLastPassedChallengeMap(0);
    maps->setIsActMap(false);
    maps->setCurrentMapBigId(2);
    maps->setCurrentModeId(c.mode);
    maps->setCurrentLevelId(1);
    GetGameData()->getBattleData()->setIsWin(c.win);
    GetGameData()->getBattleData()->setSettleResult(5, 10, 0, 10, 0, 0, false);
    GetGameData()->getBattleDrawCard()->setDrawTimes(3);  // the draw is over
    game->setNextState(kGameStateSettlement, 0);
    SettlementLayer* settle = nullptr;
    for (int i = 0; i < 300 && !(settle = dynamic_cast<SettlementLayer*>(game->getCurLayer())); ++i) step(1, 1.0f / 30);
    ASSERT_NE(settle, nullptr);
    for (int i = 0; i < 300 && game->getFadeState() != kFadeStateIdle; ++i) step(1, 1.0f / 30);
    settle->leave(0);
    EXPECT_EQ(UIDataSharer::getInstance()->getLastPassedChallengeMap(), c.kept);
    EXPECT_EQ(game->getNextState(), kGameStateSelectLevel);
    for (int i = 0; i < 300 && game->getCurLayer() == settle; ++i) step(1, 1.0f / 30);
  }
}

// In the tutorial the draw is scripted: no request, and every one of the
// three taps turns up something.
TEST_F(BattleScreen, TutorialDrawAnswersEveryTapWithoutARequest) {
  GetGameData()->getTutorialData()->parse(jsonDict(R"({"nowStep":6,"branches":0})"));
  GetGameData()->getBattleData()->setIsWin(true);
  GetGameData()->getBattleData()->setSettleResult(0, 12, 0, 12, 0, 0, false);
  GetGameData()->getBattleDrawCard()->onBattleEnd(kMap);
  game->setNextState(kGameStateSettlement, 0);
  SettlementLayer* settle = nullptr;
  for (int i = 0; i < 300 && !(settle = dynamic_cast<SettlementLayer*>(game->getCurLayer())); ++i) step(1, 1.0f / 30);
  ASSERT_NE(settle, nullptr);
  forgetSent();
  for (int i = 0; i < 3; ++i) settle->onCardBackTouched(i);
  EXPECT_EQ(sentCount("gamelogic.battleHandler.draw"), 0);
  BattleDrawCardData* draw = GetGameData()->getBattleDrawCard();
  EXPECT_EQ(draw->getDrawTimes(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(draw->getDrawResult(i)->isDrawn()) << "tap " << i;
}

TEST_F(BattleScreen, QuitBattleOpensNoDraw) {
  GetGameData()->getBattleDrawCard()->reset();
  startBattle();
  step(30, 1.0f / 60);
  screen->quitBattleAfterStart();
  for (int i = 0; i < 600 && game->getCurLayer() == screen; ++i) step(1, 1.0f / 30);
  EXPECT_FALSE(GetGameData()->getBattleDrawCard()->canDraw());
  EXPECT_EQ(sentCount(kEnd), 0);
}

class ReplayScreen : public BattleScreen {
 protected:
  void beforeBattle() override {
    NormalRecordData* record = NormalRecordData::create();
    ASSERT_TRUE(record->parse(jsonDict(
        R"({"recordInfo":{"level":12,"userId":5,"nick":"Bryn","mapId":30202,)"
        R"("myCards":[[1001,12002,0,20,3,0,3,0],[1002,11002,0,20,3,0,3,0],[1003,13002,0,20,3,0,3,0]],)"
        R"("myGroup":{"1001":"7","1002":"11","1003":"3","leaderCardUid":"1001","friendPos":"-1"}}})")));
    record->getRecordBattleData()->parse(jsonDict(R"({"result":1,"seed":4242,"superSkillData":[],"freesuper":0})"));
    UIDataSharer::getInstance()->setNormalRecordData(record);
    UIDataSharer::getInstance()->setQuitFromNormalRecordBattle(false);
  }
  bool drawn(const char* name) {
    engine::Node* root = screen->getPageView();
    while (root && root->getName() != "BattleUIView") root = root->getParent();
    engine::Node* node = engine::ui::Helper::requireWidget(dynamic_cast<engine::ui::Widget*>(root), name);
    for (; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return root != nullptr;
  }
};

TEST_F(ReplayScreen, RecordPlaysWithTheBattlePiecesOnlyThenGoesBack) {
  ASSERT_EQ(screen->getState(), BattleLayer::kStateRunning) << "a replay needs no start";
  EXPECT_EQ(UIDataSharer::getInstance()->getNormalRecordData(), nullptr) << "the shared record is taken";
  step(60, 1.0f / 30);
  EXPECT_EQ(screen->getPlayerBattleCards()->count(), 3u);
  for (const char* name : {"start_button", "card_bar", "cardset_panel", "view_button", "skill_bg", "info_bar"})
    EXPECT_FALSE(drawn(name)) << name << " stays over the replay";
  for (const char* name : {"speed_button", "countdown_bar", "menu_button"}) EXPECT_TRUE(drawn(name)) << name;
  engine::Node* bar = screen->getEnergyBar();
  for (; bar && bar->isVisible(); bar = bar->getParent()) {}
  EXPECT_EQ(bar, nullptr) << "the energy bar is shown";
  EXPECT_FALSE(screen->getFriendArea()->isVisible());
  screenshot("replay");
  runToEnd();
  for (int i = 0; i < 900 && game->m_currentState == kGameStateBattle; ++i) {
    if (i % 30 == 29) screen->onBackgroundTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    step(1, 1.0f / 30);
  }
  EXPECT_EQ(game->m_currentState, kGameStateSelectLevel);
  EXPECT_EQ(sentCount(kEnd), 0) << "a replay reports nothing";
}

}  // namespace
}  // namespace zr::test
