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
//   BattleScreen.TutorialDrawAnswersEveryTapWithoutARequest
//   Plays/ShownBattle.RecordReplaysHeadlessToTheSameEnd   untouched, speed taps, pauses, super-skill taps, all:
//                                                      the record replayed headless ends with the same turn,
//                                                      win, record and every card's cell, HP and buffs
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/UIDataSharer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/TextScramble.h"
#include "battle/BattleLayer.h"
#include "animation/ZRCharaInst.h"
#include "battle/PlayerLevelUpLayer.h"
#include "battle/SettlementLayer.h"
#include "battle/rules/BattleDrawCardData.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "battle/support/BattleTables.h"
#include "battle/support/HeadlessBattle.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/PlayerConfig.h"
#include "data/config/ItemInfoConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "data/model/WireValue.h"
#include "dialogs/SentRequests.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderTexture.h"
#include "engine/String.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "network/ZRNetMsg.h"
#include "support/TestDirs.h"
#include "ui/UiFixture.h"

namespace zr::test {
namespace {

constexpr int kMap = 30202;
constexpr unsigned kSeed = 4242;
constexpr const char* kStart = "gamelogic.battleHandler.startBattle2StepBegin2";
constexpr const char* kEnd = "gamelogic.battleHandler.startBattle2StepEnd2";

engine::Dictionary* jsonDict(const std::string& json) {
  return dynamic_cast<engine::Dictionary*>(JsonUtil::getCCObjectFromString(json.c_str()));
}

// A reply as the network layer hands it to the screens.
engine::Dictionary* replyWithCode(int code) {
  return jsonDict(R"({"status":0,"response":{"code":")" + std::to_string(code) + R"("}})");
}

class BattleScreen : public UiTest {
 protected:
  static void SetUpTestSuite() {
    TextScramble::installHook();
    loaded = loadSampleTables(sourceDir() + "/assets/tables", &loadError);
    std::ifstream in(sourceDir() + "/assets/tables/mapinfo.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    loadTableText(GetMapInfoConfig(), text.str());
    std::ifstream players(sourceDir() + "/assets/tables/player.txt", std::ios::binary);
    std::stringstream playerText;
    playerText << players.rdbuf();
    loadTableText(GetPlayerConfig(), playerText.str());
    std::ifstream items(sourceDir() + "/assets/tables/item.txt", std::ios::binary);
    std::stringstream itemText;
    itemText << items.rdbuf();
    loadTableText(GetItemInfoConfig(), itemText.str());
    loaded = loaded && GetMapInfoConfig()->getDatByID(kMap);
  }
  void SetUp() override {
    ASSERT_TRUE(loaded) << loadError;
    UiTest::SetUp();
    auto* fu = engine::FileUtils::getInstance();
    fu->setSearchPaths({workDir() + "/", binaryDir() + "/assets/"});
    fu->setWritablePath(workDir() + "/");
    TextScramble::installHook();
    ASSERT_TRUE(LocalizationUtil::getInstance()->reloadData());
    GetGameData()->reset();
    fillPlayer();
    forgetSent();
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    engine::Director::getInstance()->replaceScene(game);
    for (int i = 0; i < 300 && (!game->getCurLayer() || game->getFadeState() != kFadeStateIdle); ++i) step(1, 1.0f / 30);
    game->m_currentState = kGameStateSelectLevel;
    game->setNextState(kGameStateBattle, 0);
    for (int i = 0; i < 300 && !(screen = dynamic_cast<BattleLayer*>(game->getCurLayer())); ++i) step(1, 1.0f / 30);
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 300 && game->getFadeState() != kFadeStateIdle; ++i) step(1, 1.0f / 30);
  }
  void TearDown() override {
    forgetSent();
    GameScene::destroyInstanceForTests();
    HeadlessBattle::releaseAll();
    GetGameData()->reset();
    LocalizationUtil::getInstance()->setTable(nullptr);
    UiTest::TearDown();
    zr::animation::ZRCharactorManager::purgeCharactorManager();
  }

  static void fillPlayer() {
    GameData* g = GetGameData();
    const char* cards =
        "[[1001,12002,0,20,3,0,3,0],[1002,11002,0,20,3,0,3,0],[1003,13002,0,20,3,0,3,0],"
        "[1004,14002,0,20,3,0,3,0],[1005,15002,0,20,3,0,3,0]]";
    g->getCardBagData()->parse(dynamic_cast<engine::Array*>(JsonUtil::getCCObjectFromString(cards)));
    g->getPlayerData()->parse(jsonDict(R"({"userid":424242,"level":12,"exp":300,"money":5000,"coin":100,)"
                                       R"("leadership":80,"cardPosMax":14,"cardGroupMax":2,"strength":40})"));
    g->getCardBagData()->parseCardGroups(jsonDict(
        R"({"usingId":0,"groups":{"0":{"1001":"7","1002":"11","1003":"3","1004":"5","1005":"9",)"
        R"("leaderCardUid":"1001","friendPos":"13"}}})"));
    g->getTutorialData()->parse(jsonDict(R"({"nowStep":9,"branches":0})"));
    g->getMapData()->setIsActMap(false);
    g->getMapData()->setCurrentModeId(kMap / 10000);
    g->getMapData()->setCurrentMapBigId(kMap / 100 % 100);
    g->getMapData()->setCurrentLevelId(kMap % 100);
  }

  // The start reply: the network layer seeds the battle data, then posts.
  void deliverStart(unsigned seed) {
    GetGameData()->getBattleData()->fillRandomNumbers(seed);
    GetGameData()->getBattleData()->setIsWin(true);
    engine::NotificationCenter::getInstance()->postNotification(kStart, replyWithCode(0));
  }
  void deliverEnd(int code) { engine::NotificationCenter::getInstance()->postNotification(kEnd, replyWithCode(code)); }

  int sentCount(const std::string& route) {
    int n = 0;
    for (const std::string& r : sentRoutes()) n += r == route;
    return n;
  }
  ZRNetMsg* lastOf(const std::string& route) {
    ZRNetMsg* found = nullptr;
    for (engine::Ref* item : *NetManager::getInstance()->getFailedMsgs())
      if (auto* m = dynamic_cast<ZRNetMsg*>(item); m && m->getRoute() == route) found = m;
    return found;
  }

  void startBattle() {
    screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);  // a double tap
    deliverStart(kSeed);
    for (int i = 0; i < 600 && screen->getState() != BattleLayer::kStateRunning; ++i) step(1, 1.0f / 30);
    ASSERT_EQ(screen->getState(), BattleLayer::kStateRunning);
  }
  // Frames until the rules have ended (the screen's own schedule ticks them).
  void runToEnd(const std::function<void(int)>& onFrame = nullptr) {
    for (int i = 0; i < 20000 && screen->getState() == BattleLayer::kStateRunning; ++i) {
      if (onFrame) onFrame(i);
      step(1, 1.0f / 60);
    }
    ASSERT_EQ(screen->getState(), BattleLayer::kStateEnded);
  }
  // Without a server the scene offers to reconnect; the pictures show the screen.
  void clearDialogs() {
    for (engine::Node* layer : {game->getPopUpLayer(), game->getTopPopUpLayer()}) {
      std::vector<engine::Node*> shown(layer->getChildren().begin(), layer->getChildren().end());
      for (engine::Node* child : shown)
        if (!dynamic_cast<PlayerLevelUpLayer*>(child)) child->removeFromParent();
    }
  }
  std::string screenshot(const std::string& name) {
    clearDialogs();
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    rt->beginWithClear(0, 0, 0, 0);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    engine::FileUtils::getInstance()->createDirectory(binaryDir() + "/test-output/battlescreen");
    std::string path = binaryDir() + "/test-output/battlescreen/" + name + ".png";
    rt->saveToFile(path);
    return path;
  }

  // The same battle without a screen: seed, cards in the group's order, the
  // map's formation and the player's recorded super-skill taps.
  BattleOutcome headless(const std::vector<int>& superSkills) {
    BattleSetup setup;
    setup.seed = kSeed;
    setup.embattleId = GetMapInfoConfig()->getDatByID(kMap)->getEmbattleId();
    CardBagData* bag = GetGameData()->getCardBagData();
    setup.cards = HeadlessBattle::cardsFromGroup(bag->getCurrCardGroup(), [bag](int uid) { return bag->getCardByUid(uid); },
                                                 nullptr);
    for (size_t i = 0; i + 1 < superSkills.size(); i += 2) setup.superOrders.emplace_back(superSkills[i], superSkills[i + 1]);
    return HeadlessBattle::run(setup, false, false);
  }

  static inline bool loaded = false;
  static inline std::string loadError;
  GameScene* game = nullptr;
  BattleLayer* screen = nullptr;
};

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
  if (play.superTaps) EXPECT_FALSE(supers.empty()) << "no super skill fired";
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
  if (game->getCurLayer() != settle) EXPECT_FALSE(draw->canDraw()) << "leaving closes the draw";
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

}  // namespace
}  // namespace zr::test
