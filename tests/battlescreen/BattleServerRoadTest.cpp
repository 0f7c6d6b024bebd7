// A campaign battle played through the screens against the stand-in game
// server: the formation, one start request, the battle on the server's
// seed, one end request equal to the rules, the result screen with the
// reply's gains, the free draw and the give-up on leaving.
// Cases:
//   BattleServerRoad.CampaignBattleThroughTheScreens
//   BattleServerRoad.TowerFloorMeetsTheTowerMonsters   the tower's reply names the floor's map and its
//                                                     monsters: previewed, then fielded by battle uid
//   BattleServerRoad.WithheldEndReplyAndItsLateTwinSettleOnce   the local time-out resends, the late real
//                                                              reply reaches nothing, coins are gained once
//   BattleServerRoad.SecondVisitTakesTouchesAfterTheLevelScreen   what the level screen showed between two
//                                                                result screens leaves touches to the second
//   Floors/TowerClimb.AWonFloorMovesTheClimbOn   won through the result screen to the tower's levels: the
//                                                current floor moves on, the layer's last finishes it (with
//                                                its celebration), a floor already passed moves nothing
#include <gtest/gtest.h>
#include <jansson.h>

#include <set>
#include <string>
#include <vector>

#include "GameServerSession.h"
#include "NetRecorder.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "battle/BattleLayer.h"
#include "battle/SettlementLayer.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleMonsterData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "data/config/InfinityLevelConfig.h"
#include "data/config/InfinityLevelDat.h"
#include "data/model/CardBagData.h"
#include "network/JsonUtil.h"
#include "screens/hub/ActivityLevelLayer.h"
#include "screens/hub/InfiDetailData.h"
#include "data/model/GameData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "support/TutorialHint.h"

namespace zr::test {
namespace {

// These strings serve twice: as the notification names a NetRecorder listens for, and as the
// routes compared with what the server received.
constexpr const char* kStart = "gamelogic.battleHandler.startBattle2StepBegin2";
constexpr const char* kEnd = "gamelogic.battleHandler.startBattle2StepEnd2";
constexpr const char* kDraw = "gamelogic.battleHandler.draw";
constexpr const char* kGiveUp = "gamelogic.battleHandler.giveUpDraw";

// Each test gets its own server session and a logged-in client. Most waiting goes through until,
// which runs the game while it waits; the tests end at the server's side, reading with bodies what
// really arrived there.
class BattleServerRoad : public ::testing::Test {
 protected:
  // The order matters: the server has to run before the login, and the login comes before the
  // scene, so the first layer already finds a player.
  void SetUp() override {
    ASSERT_TRUE(session.start()) << session.log();
    session.login();
    engine::Director* d = engine::Director::getInstance();
    d->getOpenGLView()->setFrameSize(960, 640);
    // Equal frame and design sizes keep touch points and layout points the same, which the test
    // that taps by position relies on.
    d->getOpenGLView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    d->runWithScene(game);
    for (int i = 0; i < 300 && (!game->getCurLayer() || game->getFadeState() != kFadeStateIdle); ++i) d->mainLoop(1.0f / 30);
    // Stands in for a visit to the level screen, so that the next state change leaves from there.
    game->m_currentState = kGameStateSelectLevel;
  }
  // The client is taken down before the server. The loop pass with zero time gives the director a
  // turn to finish its end() while the session is still up.
  void TearDown() override {
    GameScene::destroyInstanceForTests();
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop(0);
    session.stop();
  }
  // False means the condition did not come true in the time allowed, so callers wrap it in
  // ASSERT_TRUE. The step defaults to 1/30 second; waits that follow a running battle pass 1/60.
  static bool until(const std::function<bool()>& done, float dt = 1.0f / 30) {
    return GameServerSession::stepUntil(done, dt);
  }
  // The bodies of one route the server received, in order (new references).
  std::vector<json_t*> bodies(const std::string& route) {
    // Empty when the route never reached the server. The caller owns what is returned and gives it
    // back through release().
    std::vector<json_t*> out;
    for (json_t* r : session.received()) {
      if (route == json_string_value(json_object_get(r, "route"))) {
        json_t* body = json_object_get(r, "body");
        // json_object_get lends its result, so the body needs a reference of its own before the
        // record holding it is dropped below; without it the body would be freed along with the
        // record.
        json_incref(body);
        out.push_back(body);
      }
      json_decref(r);
    }
    return out;
  }
  // Clearing the list after the references are dropped leaves no stale pointers, and a second call
  // does nothing.
  static void release(std::vector<json_t*>& list) {
    for (json_t* j : list) json_decref(j);
    list.clear();
  }

  GameServerSession session;
  GameScene* game = nullptr;
};

// The server holds back its reply to the first end request, the client times out and sends the end
// again, and the resend settles the battle. When the held reply finally comes, it must not settle
// a second time.
TEST_F(BattleServerRoad, WithheldEndReplyAndItsLateTwinSettleOnce) {
  // Recording all requests and responses, besides the routes, lets the test follow one message by
  // its id; the end route alone cannot tell the first end from the resend.
  NetRecorder rec({kEnd, "gamelogic.gameHandler.holdNext", "notify_requestMsg", "notify_responseMsg"});
  // How often the first end request was answered (locally, then for real).
  auto answersToFirstEnd = [&rec] {
    // Takes the id of the earliest recorded request on the end route; it stays -1 while none was
    // sent, and the count below is then 0. Later the count goes to 1 with the local time-out
    // answer and to 2 with the real reply.
    int first = -1;
    for (size_t i = 0; i < rec.count("notify_requestMsg") && first < 0; ++i) {
      engine::Dictionary* sent = rec.object("notify_requestMsg", i);
      if (WireValue::toString(sent->objectForKey(std::string("route"))) == kEnd)
        first = WireValue::toInt(sent->objectForKey(std::string("msgid")));
    }
    int n = 0;
    for (size_t i = 0; i < rec.count("notify_responseMsg"); ++i)
      n += first >= 0 && WireValue::toInt(rec.object("notify_responseMsg", i)->objectForKey(std::string("msgid"))) == first;
    return n;
  };
  MapData* maps = GetGameData()->getMapData();
  maps->setIsActMap(false);
  maps->setCurrentModeId(1);
  maps->setCurrentMapBigId(1);
  maps->setCurrentLevelId(1);
  // Read before the battle, as the base for the check that the gain is added once.
  const int coins = GetGameData()->getPlayerData()->getCoin();
  game->setNextState(kGameStateBattle, 0);
  BattleLayer* screen = nullptr;
  // The lambda assigns screen while it waits: the cast gives null until the battle layer is
  // current, and the fade must be over as well before the start button is used.
  ASSERT_TRUE(until([&] { return (screen = dynamic_cast<BattleLayer*>(game->getCurLayer())) && game->getFadeState() == kFadeStateIdle; }));
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  ASSERT_TRUE(until([&] { return screen->getState() == BattleLayer::kStateRunning; })) << session.log();
  auto* hold = engine::Dictionary::create();
  // This name is given without the gamelogic prefix that the client's own route constants carry.
  hold->setObject(engine::String::create("battleHandler.startBattle2StepEnd2"), "route");
  hold->setObject(engine::Integer::create(1500), "ms");
  ASSERT_GT(NetManager::getInstance()->request("gamelogic.gameHandler.holdNext", hold), 0);
  // The hold must be confirmed before the battle can end; otherwise the first end reply might slip
  // through before the server knows to keep it.
  ASSERT_TRUE(until([&] { return rec.count("gamelogic.gameHandler.holdNext") == 1; }));
  ASSERT_TRUE(until([&] { return screen->getEndRequestCount() == 1; }, 1.0f / 60));
  // The client gives up waiting: the screen sends the end again at once.
  NetManager::getInstance()->update(NetManager::kRequestTimeout + 1);
  // One update longer than the time-out limit expires the pending request without real waiting.
  // The resend happens inside that call, so the count is already 2 with no frame stepped in
  // between.
  EXPECT_EQ(screen->getEndRequestCount(), 2);
  SettlementLayer* settle = nullptr;
  // Runs the game until the result screen is the current layer, posting a story tap on each step
  // once the end reply was handled.
  ASSERT_TRUE(until([&] {
    // The level's finish dialogue comes before the win: each tap brings the next.
    if (screen->getState() == BattleLayer::kStateEnded && screen->getFinishCount() > 0)
      engine::NotificationCenter::getInstance()->postNotification("notify_story_next", nullptr);
    return (settle = dynamic_cast<SettlementLayer*>(game->getCurLayer())) != nullptr;
  })) << session.log();
  // The late twin of the first end arrives in its time and changes nothing.
  ASSERT_TRUE(until([&] { return answersToFirstEnd() == 2; })) << session.log();
  // The finish is handled once although the first end was by now answered twice.
  EXPECT_EQ(screen->getFinishCount(), 1);
  // Had the late reply been passed on as well, the route's notification would have been counted
  // three times.
  EXPECT_EQ(rec.count(kEnd), 2u) << "the time-out answer and the resend's reply";
  const int gain = GetGameData()->getBattleData()->getSettleResult().coins;
  EXPECT_GT(gain, 0);
  // With 100 coins before and a gain of 50, the player must hold 150; settling the late reply too
  // would make it 200.
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), coins + gain);
}

// The floor's map and monsters come from the server's tower reply, so the test compares the battle
// with that reply and not with fixed numbers.
TEST_F(BattleServerRoad, TowerFloorMeetsTheTowerMonsters) {
  InfinityLevelData* tower = GetGameData()->getInfinityLevelData();
  NetManager::getInstance()->requestInfinityInfo();
  ASSERT_TRUE(until([&] { return tower->getEnemies()->count() > 0; })) << session.log();
  ASSERT_GT(tower->getCurMapId(), 0);
  // A monster record can carry several battle uids, one for each time it stands on the field, so
  // they are gathered across all records before comparing.
  std::set<int> uids;
  for (engine::Ref* r : *tower->getEnemies())
    for (engine::Ref* u : *static_cast<BattleMonsterData*>(r)->getBattleUids())
      uids.insert(static_cast<int>(WireValue::toInt(u)));
  MapData* maps = GetGameData()->getMapData();
  // With the activity flag set, the battle screen takes its map from the activity map id instead
  // of the mode, big map and level.
  maps->setIsActMap(true);
  maps->setCurrentActMapId(tower->getCurMapId());
  game->setNextState(kGameStateBattle, 0);
  BattleLayer* screen = nullptr;
  ASSERT_TRUE(until([&] { return (screen = dynamic_cast<BattleLayer*>(game->getCurLayer())) && game->getFadeState() == kFadeStateIdle; }));
  ASSERT_EQ(screen->getShownMapId(), tower->getCurMapId());
  EXPECT_GT(screen->getEnemyCardViews()->count(), 0u) << "the floor's monsters are previewed";
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  ASSERT_TRUE(until([&] { return screen->getState() == BattleLayer::kStateRunning; })) << session.log();
  // Comparing sets asks for both directions: no monster of the reply may be missing from the
  // field, and none may stand there that the reply did not name.
  std::set<int> fielded;
  for (engine::Ref* r : *screen->getEnemyBattleCards()) fielded.insert(static_cast<BattleCard*>(r)->getOnlyId());
  EXPECT_EQ(fielded, uids);
  // Put back by hand, because this fixture's TearDown does not reset the map data.
  maps->setIsActMap(false);
}

// Follows one battle from formation to level screen and checks at each request that the server got
// exactly one, with the values the rules and the screen hold.
TEST_F(BattleServerRoad, CampaignBattleThroughTheScreens) {
  NetRecorder rec({kStart, kEnd, kDraw, kGiveUp});
  MapData* maps = GetGameData()->getMapData();
  maps->setIsActMap(false);
  maps->setCurrentModeId(1);
  maps->setCurrentMapBigId(1);
  maps->setCurrentLevelId(1);
  const int mapId = maps->getCurrentMapId();
  game->setNextState(kGameStateBattle, 0);
  BattleLayer* screen = nullptr;
  ASSERT_TRUE(until([&] { return (screen = dynamic_cast<BattleLayer*>(game->getCurLayer())) && game->getFadeState() == kFadeStateIdle; }));
  ASSERT_EQ(screen->getState(), BattleLayer::kStateFormation);

  // The second tap comes before any frame or reply, so the single start request found below shows
  // that the screen ignores it.
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  ASSERT_TRUE(until([&] { return screen->getState() == BattleLayer::kStateRunning; })) << session.log();
  std::vector<json_t*> starts = bodies(kStart);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(json_integer_value(json_object_get(starts[0], "mapId")), mapId);
  EXPECT_TRUE(json_is_integer(json_object_get(starts[0], "groupId")));
  EXPECT_TRUE(json_is_object(json_object_get(starts[0], "cardGroup")));
  // No helper was chosen, and then the key is left out altogether; jansson returns null for a
  // missing key.
  EXPECT_EQ(json_object_get(starts[0], "assistId"), nullptr);
  release(starts);

  // The stream is the 100 numbers of the server's seed.
  engine::Dictionary* reply = rec.object(kStart);
  ASSERT_NE(reply, nullptr);
  auto* response = dynamic_cast<engine::Dictionary*>(reply->objectForKey(std::string("response")));
  auto* battle = response ? dynamic_cast<engine::Dictionary*>(response->objectForKey(std::string("battle"))) : nullptr;
  ASSERT_NE(battle, nullptr);
  // A second battle data object is filled from the seed in the reply, which makes the comparison
  // independent of how the screen or the network layer filled the shared one.
  BattleData* expected = BattleData::create();
  expected->fillRandomNumbers(static_cast<unsigned>(WireValue::toInt(battle->objectForKey(std::string("seed")))));
  EXPECT_EQ(GetGameData()->getBattleData()->getRandomNumbers(), expected->getRandomNumbers());
  EXPECT_EQ(GetGameData()->getBattleData()->getRandomNumbers().size(), 100u);
  ASSERT_GT(screen->getPlayerBattleCards()->count(), 0u);
  for (engine::Ref* r : *screen->getPlayerBattleCards()) EXPECT_EQ(static_cast<BattleCard*>(r)->getCamp(), kCampPlayer);

  // Counts frames. The speed is changed on frames 100, 300, 500 and so on, so the battle is played
  // through at changing speeds before its result is compared with the request.
  int taps = 0;
  ASSERT_TRUE(until([&] {
    if (++taps % 200 == 100) screen->changeAniSpeed();
    return screen->getState() != BattleLayer::kStateRunning;
  }, 1.0f / 60));
  GameLogic* logic = GetGameLogic();
  // The results are read from the rules as soon as the battle stops running, with the super skills
  // copied, so what the following screens do cannot alter the values compared with the request.
  const int turn = logic->getTurn();
  const bool win = logic->isWin();
  const std::vector<int> supers = logic->getSuperSkillData();
  SettlementLayer* settle = nullptr;
  ASSERT_TRUE(until([&] {
    // The level's finish dialogue comes before the win: each tap brings the next.
    if (screen->getState() == BattleLayer::kStateEnded && screen->getFinishCount() > 0)
      engine::NotificationCenter::getInstance()->postNotification("notify_story_next", nullptr);
    return (settle = dynamic_cast<SettlementLayer*>(game->getCurLayer())) != nullptr;
  })) << session.log();
  std::vector<json_t*> ends = bodies(kEnd);
  ASSERT_EQ(ends.size(), 1u);
  // The outcome travels as the number 1 or 0. json_integer_value returns 0 for anything that is
  // not an integer, so a JSON true would not pass as a win.
  EXPECT_EQ(json_integer_value(json_object_get(ends[0], "win")), win ? 1 : 0);
  EXPECT_EQ(json_integer_value(json_object_get(ends[0], "turn")), turn);
  json_t* sent = json_object_get(ends[0], "superskill");
  ASSERT_TRUE(json_is_array(sent));
  std::vector<int> sentSupers;
  // Order counts here: the vectors must match element by element, as the server needs the same
  // taps in the same sequence to repeat the battle.
  for (size_t i = 0; i < json_array_size(sent); ++i) sentSupers.push_back(static_cast<int>(json_integer_value(json_array_get(sent, i))));
  EXPECT_EQ(sentSupers, supers);
  release(ends);
  EXPECT_EQ(screen->getFinishCount(), 1);

  // The gains the reply brought are the ones counted up: their base, the
  // VIP and messenger bonuses beside it.
  const SettleResult& record = GetGameData()->getBattleData()->getSettleResult();
  EXPECT_EQ(settle->getBaseExp() + settle->getBonusExp(), settle->getTotalExp());
  // The shown numbers climb frame by frame, so the test waits until both reach their base values;
  // the bonuses are not part of these two counters.
  ASSERT_TRUE(until([&] { return settle->getShownCoinGain() == settle->getBaseCoin() && settle->getShownExpGain() == settle->getBaseExp(); }));
  EXPECT_EQ(settle->getShownLevel(), record.levelAfter);
  // The level-up display may appear once if the level rose, and not at all if it stayed the same.
  EXPECT_EQ(settle->getLevelUpShownCount(), record.levelAfter > record.levelBefore ? 1 : 0);
  // Everything above holds for a lost battle too. The card draw below needs a win, so a loss stops
  // the test here.
  ASSERT_TRUE(win) << "the sample group wins the first level";
  BattleDrawCardData* draw = GetGameData()->getBattleDrawCard();
  EXPECT_EQ(draw->getDrawTimes(), 0);
  // Two different cards are touched before the first reply can arrive. One draw request must
  // result, so the second touch has to be refused while the first is pending.
  settle->onCardBackTouched(0);
  settle->onCardBackTouched(1);
  ASSERT_TRUE(until([&] { return rec.count(kDraw) == 1; })) << session.log();
  std::vector<json_t*> draws = bodies(kDraw);
  ASSERT_EQ(draws.size(), 1u);
  // The first draw is free, so the request must say that no coins are used.
  EXPECT_TRUE(json_is_false(json_object_get(draws[0], "useCoin")));
  release(draws);
  EXPECT_EQ(draw->getDrawTimes(), 1);
  // Leaving with draws still open sends the give-up. The second call checks that an impatient tap
  // does not send it twice.
  settle->leave(0);
  settle->leave(0);
  ASSERT_TRUE(until([&] { return rec.count(kGiveUp) == 1; })) << session.log();
  std::vector<json_t*> giveUps = bodies(kGiveUp);
  EXPECT_EQ(giveUps.size(), 1u);
  release(giveUps);
  // settle is used as an address to compare with, not followed, since the layer may be gone by
  // now.
  ASSERT_TRUE(until([&] { return game->getCurLayer() != settle && game->getFadeState() == kFadeStateIdle; }));
  EXPECT_FALSE(draw->canDraw());
  // Each screen shields touches under its own key and has to lift what it raised. A count left
  // above zero would keep the next screens from taking touches.
  for (const char* key : {BattleLayer::kStartAniTouch, BattleLayer::kLookEnemyTouch, SettlementLayer::kGoodPopupTouch})
    EXPECT_EQ(game->touchProtectionCount(key), 0) << key;
  // What the next screen asks for on entry shields only until its reply.
  EXPECT_TRUE(until([&] { return !game->isTouchProtected(); })) << session.log();
}

// Two won battles with the level screen between them, as a player goes on:
// real touches reach the second result screen's card backs.
TEST_F(BattleServerRoad, SecondVisitTakesTouchesAfterTheLevelScreen) {
  // Waits for replies without advancing the game's clock, so a slow server does not run into the
  // client's local time-out.
  auto answered = [](const std::function<bool()>& done) { return GameServerSession::pumpUntil(done); };
  // Goes through the dispatcher instead of calling a handler, so a layer lying over the target
  // gets the touch first, just as it would for a player.
  auto tapAt = [](const engine::Vec2& p) {
    engine::Director::getInstance()->getTouchDispatcher()->touchBegan(1, p);
    engine::Director::getInstance()->getTouchDispatcher()->touchEnded(1, p);
  };
  MapData* maps = GetGameData()->getMapData();
  maps->setIsActMap(false);
  const int group = GetGameData()->getCardBagData()->getUsingGroupId();
  // The first visit leads through the level screen back to the start; the second repeats the same
  // steps and is the one the test is about.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    // Set again on each visit, so the second battle does not depend on what the level screen left
    // selected.
    maps->setCurrentModeId(1);
    maps->setCurrentMapBigId(1);
    maps->setCurrentLevelId(1);
    const int mapId = maps->getCurrentMapId();
    // Created inside the loop, so the counts start at zero for each visit and waiting for exactly
    // one reply works both times.
    NetRecorder rec({kStart, kEnd, kDraw, kGiveUp});
    // The battle itself is not played: a start and a won end are sent directly, which is enough to
    // bring the server's result and open the result screen.
    ASSERT_GT(NetManager::getInstance()->requestNormalBattleStart(mapId, group, -1, nullptr, nullptr), 0);
    ASSERT_TRUE(answered([&] { return rec.count(kStart) == 1; }));
    ASSERT_GT(NetManager::getInstance()->requestNormalBattleEnd(mapId, group, true, 10, {}, 0, -1, nullptr), 0);
    ASSERT_TRUE(answered([&] { return rec.count(kEnd) == 1; }));
    ASSERT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object(kEnd))) << session.log();
    // Called here because no battle screen is there to prepare the card draw for this map.
    GetGameData()->getBattleDrawCard()->onBattleEnd(mapId);
    game->setNextState(kGameStateSettlement, 0);
    SettlementLayer* settle = nullptr;
    ASSERT_TRUE(until([&] { return (settle = dynamic_cast<SettlementLayer*>(game->getCurLayer())) && game->getFadeState() == kFadeStateIdle; }));
    // Whatever the screen opens on its own (a level gained, a feature
    // unlocked) is closed as a player would; what is left must not be over it.
    ASSERT_TRUE(until([&] { return settle->getCardBack(0)->isTouchEnabled(); }));
    // Thirty frames, one second of game time, give a dialog that opens late the chance to appear
    // before the overlay layers are inspected.
    for (int i = 0; i < 30; ++i) engine::Director::getInstance()->mainLoop(1.0f / 30);
    // Both overlay layers may keep other children; a visible pop-up is what would take the tap
    // meant for the card.
    for (engine::Node* layer : {game->getPopUpLayer(), game->getTopPopUpLayer()})
      for (engine::Node* child : layer->getChildren())
        EXPECT_FALSE(dynamic_cast<PopUpAnimationLayer*>(child) && child->isVisible())
            << "a dialog still shown on the result screen: " << typeid(*child).name();
    tapAt(worldCentre(settle->getCardBack(0)));
    ASSERT_TRUE(answered([&] { return rec.count(kDraw) == 1; })) << "the card back took the tap\n" << session.log();
    // The button is enabled again some time after the draw's reply, and a tap before that would be
    // lost.
    ASSERT_TRUE(until([&] { return settle->getNextButton()->isTouchEnabled(); }));
    tapAt(worldCentre(settle->getNextButton()));
    ASSERT_TRUE(answered([&] { return rec.count(kGiveUp) == 1; })) << session.log();
    ASSERT_TRUE(until([&] { return game->getCurLayer() != settle && game->getFadeState() == kFadeStateIdle; }));
    // The level screen, its replies in, shows what it shows.
    for (int i = 0; i < 60; ++i) engine::Director::getInstance()->mainLoop(1.0f / 30);
    // The replies the level screen asked for lift its touch shield. This gives them time to come
    // in before the next visit and is not itself a check.
    answered([&] { return !game->isTouchProtected(); });
  }
}

// Levels and floors count from 0, so the list on the level screen holds the floors up to and
// including the current one: a climb at 5 shows 6 entries.
struct TowerCase {
  const char* name;
  int subLevel;     // the climb before the battle
  int floor;        // the floor won (its index in the layer)
  int subAfter;     // the climb after it
  int stateAfter;   // 1: the layer is finished
  size_t entries;   // floors the tower's level screen lists
};

// Adds the tower cases to the server fixture. The climb is first set on the server, then fetched
// by the client, so both agree on it before the battle.
class TowerClimb : public BattleServerRoad, public ::testing::WithParamInterface<TowerCase> {
 protected:
  // Replies are waited for without moving the game's clock, so a slow
  // server meets no local time-out.
  static bool answered(const std::function<bool()>& done) { return GameServerSession::pumpUntil(done); }
  // False when the body is no JSON object, when the request is not accepted, when no reply comes,
  // or when the reply reports a failure. The recorder exists before the request is sent, so the
  // reply cannot be missed.
  bool operate(const std::string& route, const std::string& body) {
    NetRecorder rec({route});
    auto* params = dynamic_cast<engine::Dictionary*>(JsonUtil::getCCObjectFromString(body.c_str()));
    if (!params || NetManager::getInstance()->request(route.c_str(), params) <= 0) return false;
    return answered([&] { return rec.count(route) == 1; }) && NetManager::getInstance()->isMsgSuccess(rec.object(route));
  }
};

// The battle is sent directly as won; what is tested is the way back through the result screen and
// what the tower's levels then show.
TEST_P(TowerClimb, AWonFloorMovesTheClimbOn) {
  const TowerCase& c = GetParam();
  constexpr const char* kInfo = "gamelogic.infiniteLevelHandler.info";
  ASSERT_TRUE(operate("gamelogic.testHandler.setTower",
                      "{\"level\":0,\"subLevel\":" + std::to_string(c.subLevel) + ",\"state\":0}"))
      << session.log();
  InfinityLevelData* tower = GetGameData()->getInfinityLevelData();
  {
    // In a scope of its own, so this info reply is not mixed up with the one the level screen asks
    // for later.
    NetRecorder rec({kInfo});
    NetManager::getInstance()->requestInfinityInfo();
    ASSERT_TRUE(answered([&] { return rec.count(kInfo) == 1; })) << session.log();
    ASSERT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object(kInfo))) << session.log();
  }
  // Confirms that the client took over the climb set on the server; the checks at the end would
  // mean nothing if it had started elsewhere.
  ASSERT_EQ(tower->getCurLevel(), c.subLevel);
  const InfinityLevelDat* layer = GetInfLevelConfig()->getDatById(tower->getCurLayer());
  ASSERT_NE(layer, nullptr);
  // at() throws for a floor the layer does not have, so a wrong case fails here instead of
  // fighting on some other map.
  const int mapId = layer->getLevelIds().at(c.floor);

  // The battle as the battle screen sends it, won.
  const int group = GetGameData()->getCardBagData()->getUsingGroupId();
  // Starts counting the info route from zero after the first fetch, so a count of one further down
  // can only come from the tower's level screen.
  NetRecorder rec({kStart, kEnd, kInfo});
  ASSERT_GT(NetManager::getInstance()->requestNormalBattleStart(mapId, group, -1, nullptr, nullptr), 0);
  ASSERT_TRUE(answered([&] { return rec.count(kStart) == 1; }));
  ASSERT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object(kStart))) << session.log();
  ASSERT_GT(NetManager::getInstance()->requestNormalBattleEnd(mapId, group, true, 10, {}, 0, -1, nullptr), 0);
  ASSERT_TRUE(answered([&] { return rec.count(kEnd) == 1; }));
  ASSERT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object(kEnd))) << session.log();
  ASSERT_TRUE(GetGameData()->getBattleData()->getIsWin());

  // The tower's levels chose the floor; the result screen leads back to them.
  UIDataSharer::getInstance()->setLastActId(8);
  UIDataSharer::getInstance()->setLastInfinityLevelIndex(c.floor);
  // Lowered beforehand, so a mark left by an earlier case cannot bring up the celebration in this
  // one.
  UIDataSharer::getInstance()->setInfinityCompleteDirty(false);
  MapData* maps = GetGameData()->getMapData();
  maps->setIsActMap(true);
  maps->setCurrentActMapId(mapId);
  GetGameData()->getBattleDrawCard()->onBattleEnd(mapId);
  game->setNextState(kGameStateSettlement, 0);
  SettlementLayer* settle = nullptr;
  ASSERT_TRUE(until([&] { return (settle = dynamic_cast<SettlementLayer*>(game->getCurLayer())) && game->getFadeState() == kFadeStateIdle; }));
  // No card is drawn in this test; the count is set by hand so that leaving does not depend on the
  // draw.
  GetGameData()->getBattleDrawCard()->setDrawTimes(3);
  settle->leave(0);
  ActivityLevelLayer* levels = nullptr;
  ASSERT_TRUE(until([&] { return (levels = dynamic_cast<ActivityLevelLayer*>(game->getCurLayer())) != nullptr; }));
  // The tower's levels ask for the climb as they are entered.
  ASSERT_TRUE(answered([&] { return rec.count(kInfo) == 1; })) << session.log();
  ASSERT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object(kInfo))) << session.log();
  // Compares what the second info reply brought, so a floor won must have moved the climb on the
  // server and not just in the client.
  EXPECT_EQ(tower->getCurLevel(), c.subAfter);
  EXPECT_EQ(tower->isCurLayerFinish(), c.stateAfter == 1);
  ASSERT_EQ(levels->getEntries()->count(), c.entries);
  // The last entry is the topmost floor reached. It is unpassed while the climb goes on, and
  // passed once the layer is finished.
  auto* last = dynamic_cast<InfiDetailData*>(levels->getEntries()->lastObject());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->getIsPass(), c.stateAfter == 1) << "the next floor is open to play";
  // The celebration counts as shown when its layer hangs on the level screen; one that does not
  // exist or has another parent counts as absent. The comparison works both ways, so it must not
  // appear in the unfinished cases.
  BaseLayer* done = game->layerByType(kGameStateInfiComplete, 0);
  EXPECT_EQ(done && done->getParent() == levels, c.stateAfter == 1) << "the layer's celebration";
  // The map data outlives the test, so the next case should not start on the activity map.
  maps->setIsActMap(false);
}

// Winning floor 4 at climb 4 moves it to 5 and lists floors 0 to 5, six entries. Winning floor 9
// at climb 9 keeps 9 but finishes the layer, with all ten listed. Winning floor 2 at climb 4 is a
// replay: the climb stays 4, with five entries.
INSTANTIATE_TEST_SUITE_P(Floors, TowerClimb,
                         ::testing::Values(TowerCase{"current_floor", 4, 4, 5, 0, 6},
                                           TowerCase{"last_floor", 9, 9, 9, 1, 10},
                                           TowerCase{"passed_floor", 4, 2, 4, 0, 5}),
                         [](const ::testing::TestParamInfo<TowerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr::test
