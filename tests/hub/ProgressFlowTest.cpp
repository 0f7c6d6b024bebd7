// The campaign's progress through the result screen against the stand-in
// game server: a won level is marked cleared and opens its follower, a first
// clear of a normal level is remembered, and the player goes on to the next
// level, or to the world map after a big map's last level, where the
// first-pass reward shows; a star tier claimed on the level screen shows its
// own reward; a post-battle draw can give coins; a draw found open at login
// rebuilds the result screen for its map; leaving it in the tutorial
// completes the step; the level's loot preview; the feature guide's hint on
// the world map.
// Cases:
//   FirstClear/ProgressFlowRoute.LeadsOnAndShowsItsReward   (first clears, a picked level, a replay)
//   ProgressFlow.AClaimedStarTierShowsItsOwnReward
//   ProgressFlow.APostBattleDrawCanGiveCoins
//   ProgressFlow.TheScreensThreeDrawsAreFreeThenCoinsThenGems
//   ProgressFlow.AnOpenDrawFoundAtLoginRebuildsTheScreenForItsMap
//   ProgressFlow.TheLevelsLootShowsOnePictureAnObject
//   ProgressFlow.LeavingInTheTutorialCompletesTheStepThenGoesToTheLevels
//   ProgressFlow.TheGuidesFirstStepPointsAtTheSecondBigMap
#include "HubFixture.h"
#include "NetRecorder.h"
#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "app/widgets/ObjView.h"
#include "battle/SettlementLayer.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "battle/rules/BattleDrawResult.h"
#include "data/config/LevelStarConfig.h"
#include "data/config/LevelStarDat.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/CardBagData.h"
#include "data/model/FreewillTutorialData.h"
#include "data/model/GameData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/Array.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PageView.h"
#include "network/JsonUtil.h"
#include "screens/cards/MainCardPieceView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/MainItemView.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/SelectLevelLayer.h"
#include "screens/hub/MapFlagView.h"
#include "screens/hub/SelectMapLayer.h"
#include "screens/login/TutorialLayer.h"

using namespace engine;
using zr::test::HubTest;
using zr::test::NetRecorder;

namespace {

constexpr const char* kStart = "gamelogic.battleHandler.startBattle2StepBegin2";
constexpr const char* kEnd = "gamelogic.battleHandler.startBattle2StepEnd2";
constexpr const char* kDraw = "gamelogic.battleHandler.draw";
constexpr const char* kGiveUp = "gamelogic.battleHandler.giveUpDraw";

class ProgressFlow : public HubTest {
 protected:
  // An operator request answered with success (its reply lives with the recorder).
  bool operate(const std::string& route, const std::string& body) {
    NetRecorder rec({route});
    auto* params = dynamic_cast<Dictionary*>(JsonUtil::getCCObjectFromString(body.c_str()));
    EXPECT_NE(params, nullptr) << body;
    if (!params) return false;
    EXPECT_GT(NetManager::getInstance()->request(route.c_str(), params), 0) << route;
    EXPECT_TRUE(until([&] { return rec.count(route) == 1; })) << route << "\n" << session.log();
    return rec.count(route) == 1 && NetManager::getInstance()->isMsgSuccess(rec.object(route));
  }
  void setMapState(int mapId, int state) {
    ASSERT_TRUE(operate("gamelogic.testHandler.setMapState",
                        "{\"mapId\":" + std::to_string(mapId) + ",\"state\":" + std::to_string(state) + "}"))
        << session.log();
  }
  // The level screen on a level of mode 1, its big map's states fetched.
  SelectLevelLayer* levelScreen(int mapId, bool picked) {
    MapData* map = GetGameData()->getMapData();
    map->setCurrentMapBigId(MapData::bigMapIdOf(mapId));
    map->setCurrentModeId(MapData::mapModeOf(mapId));
    map->setCurrentLevelId(MapData::levelIdOf(mapId));
    map->setHasSelectLevel(picked);
    NetRecorder replies({"gamelogic.mapHandler.mapsInfo"});
    auto* s = open<SelectLevelLayer>(kGameStateSelectLevel);
    EXPECT_TRUE(until([&] { return replies.count("gamelogic.mapHandler.mapsInfo") > 0; }));
    frames(3);
    return s;
  }
  // The battle's start and end as the battle screen sends them, then the
  // result screen with the draw open, as leaving the battle screen leaves it.
  SettlementLayer* wonBattle(int mapId, bool activity = false) {
    const int group = GetGameData()->getCardBagData()->getUsingGroupId();
    NetRecorder rec({kStart, kEnd});
    EXPECT_GT(NetManager::getInstance()->requestNormalBattleStart(mapId, group, -1, nullptr, nullptr), 0);
    EXPECT_TRUE(until([&] { return rec.count(kStart) == 1; }));
    EXPECT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object(kStart))) << session.log();
    startDrops = GetGameData()->getBattleData()->getDrops()->count();
    EXPECT_GT(NetManager::getInstance()->requestNormalBattleEnd(mapId, group, true, 10, {}, 0, -1, nullptr), 0);
    EXPECT_TRUE(until([&] { return rec.count(kEnd) == 1; }));
    EXPECT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object(kEnd))) << session.log();
    MapData* map = GetGameData()->getMapData();
    map->setIsActMap(activity);
    if (activity) map->setCurrentActMapId(mapId);
    GetGameData()->getBattleDrawCard()->onBattleEnd(mapId);
    return open<SettlementLayer>(kGameStateSettlement);
  }
  // The free draw taken, the screen left; the draw given up on the way.
  void takeFreeDrawAndLeave(SettlementLayer* settle) {
    NetRecorder rec({kDraw, kGiveUp});
    frames(40);
    settle->onCardBackTouched(0);
    ASSERT_TRUE(until([&] { return rec.count(kDraw) == 1; })) << session.log();
    frames(40);
    settle->leave(0);
    ASSERT_TRUE(until([&] { return rec.count(kGiveUp) == 1; })) << session.log();
  }
  // The result screen shows the drops the start announced, seven to a page.
  void expectDropPages(SettlementLayer* settle) {
    EXPECT_EQ(GetGameData()->getBattleData()->getDrops()->count(), startDrops) << "the end's drops are the start's";
    ASSERT_NE(settle->getDropPages(), nullptr);
    EXPECT_EQ(settle->getDropPages()->getPages()->count(), (startDrops + 6) / 7);
  }
  size_t startDrops = 0;
  // A picture once the requests the screen sent are answered (no waiting mark).
  void shot(const std::string& name) {
    until([&] { return !game->isTouchProtected(); });
    frames(10);
    screenshot(name);
  }
  static LevelData* levelData(int mapId) { return GetGameData()->getMapData()->getLevelDetailData(mapId); }
  ChallengeLootPopUp* lootOn(Node* layer) {
    for (Node* n : layer->getChildren())
      if (auto* loot = dynamic_cast<ChallengeLootPopUp*>(n)) return loot;
    return nullptr;
  }
  static std::string labelText(Node* root, const std::string& name) {
    auto* l = dynamic_cast<ui::Label*>(find(root, name));
    return l ? l->getStringValue() : std::string();
  }
};

struct FirstClearCase {
  const char* name;
  int mapId;
  int stateBefore;      // the level's state before the battle
  bool picked;          // the player chose the level on the level screen
  int nextState;        // the screen the result screen leads to
  int nextLevel;        // the current level afterwards
  bool firstPassShown;  // the first-pass reward dialog on that screen
};

class ProgressFlowRoute : public ProgressFlow, public ::testing::WithParamInterface<FirstClearCase> {};

TEST_P(ProgressFlowRoute, LeadsOnAndShowsItsReward) {
  const FirstClearCase& c = GetParam();
  const int follower = c.mapId + 1 <= 10204 ? c.mapId + 1 : 10301;
  setMapState(c.mapId, c.stateBefore);
  setMapState(follower, 0);
  ASSERT_NE(levelScreen(c.mapId, c.picked), nullptr);
  ASSERT_NE(levelData(c.mapId), nullptr);
  ASSERT_EQ(levelData(c.mapId)->getState(), c.stateBefore);
  // The follower on another big map keeps the state the client holds.
  if (LevelData* next = levelData(follower)) next->setState(kLevelStateLocked);
  UIDataSharer::getInstance()->setLastUnlockBigMapId(-1);

  SettlementLayer* settle = wonBattle(c.mapId);
  ASSERT_NE(settle, nullptr);
  const bool first = c.stateBefore == kLevelStateOpen;
  EXPECT_EQ(settle->getJustUnlock(), true) << "the follower was locked";
  EXPECT_EQ(levelData(c.mapId)->getState(), kLevelStateComplete);
  ASSERT_NE(levelData(follower), nullptr);
  EXPECT_EQ(levelData(follower)->getState(), kLevelStateOpen);
  EXPECT_EQ(UIDataSharer::getInstance()->getLastPassedNormalMap(), first ? c.mapId : 0);
  expectDropPages(settle);
  frames(60);
  screenshot(std::string("flow_settlement_") + c.name);
  takeFreeDrawAndLeave(settle);

  ASSERT_TRUE(until([&] { return game->getCurLayer() != settle && game->getFadeState() == kFadeStateIdle; }));
  frames(20);
  ASSERT_NE(game->getCurLayer(), nullptr);
  EXPECT_EQ(game->m_currentState, c.nextState);
  EXPECT_EQ(GetGameData()->getMapData()->getCurrentLevelId(), c.nextLevel);
  ChallengeLootPopUp* loot = lootOn(game->getTopPopUpLayer());
  EXPECT_EQ(loot != nullptr, c.firstPassShown);
  if (loot) {
    EXPECT_EQ(labelText(loot, "title_label"), LocalizationUtil::getInstance()->getDataByKey("FirstPassReward_Title"));
    const MapInfoDat* row = GetMapInfoConfig()->getDatByID(c.mapId);
    ASSERT_NE(row, nullptr);
    EXPECT_GT(row->getFirstPassLoot(), 0);
    EXPECT_EQ(loot->getContainer()->getChildren().size(), 1u) << "the reward's view";
  }
  shot(std::string("flow_after_") + c.name);
  if (auto* worldMap = dynamic_cast<SelectMapLayer*>(game->getCurLayer())) {
    // The server counts a big map's stars as the client does: one a cleared stage.
    MapData* map = GetGameData()->getMapData();
    EXPECT_EQ(labelText(worldMap->getFlag(1), "star_label"),
              std::to_string(map->getGainedStar(2)) + "/" + std::to_string(map->getTotalStar(2)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    FirstClear, ProgressFlowRoute,
    ::testing::Values(
        // A big map's last normal level: back to the world map, which shows its first-pass reward.
        FirstClearCase{"last_level", 10204, kLevelStateOpen, false, kGameStateSelectMap, 4, true},
        // Below the last level the next one, opened by this clear, becomes the current level.
        FirstClearCase{"next_level", 10203, kLevelStateOpen, false, kGameStateSelectLevel, 4, false},
        // A level the player picked stays current; the level screen shows the first-pass reward.
        FirstClearCase{"picked_level", 10204, kLevelStateOpen, true, kGameStateSelectLevel, 4, true},
        // A cleared level played again gives no first-pass reward.
        FirstClearCase{"replay", 10204, kLevelStateComplete, false, kGameStateSelectMap, 4, false}),
    [](const ::testing::TestParamInfo<FirstClearCase>& info) { return std::string(info.param.name); });

TEST_F(ProgressFlow, AClaimedStarTierShowsItsOwnReward) {
  SelectLevelLayer* s = levelScreen(MapData::makeMapId(1, 2, 1), true);
  ASSERT_NE(s, nullptr);
  const LevelStarDat* tier0 = GetLevelStarConfig()->getInfoByID(2, 0);
  const LevelStarDat* tier1 = GetLevelStarConfig()->getInfoByID(2, 1);
  ASSERT_NE(tier0, nullptr);
  ASSERT_NE(tier1, nullptr);
  MapData* map = GetGameData()->getMapData();
  ASSERT_GE(map->getGainedStar(2), tier0->getTargetStar());
  ASSERT_LT(map->getGainedStar(2), tier1->getTargetStar());
  EXPECT_EQ(s->getClaimableTier(), 0);
  for (int t = 0; t < SelectLevelLayer::kStarTiers; ++t) {
    const LevelStarDat* row = GetLevelStarConfig()->getInfoByID(2, t);
    ASSERT_NE(s->getStarRewardIcon(t), nullptr);
    if (row) {
      EXPECT_EQ(s->getStarRewardIcon(t)->getObjId(), row->getRewardID()) << "tier " << t;
    }
  }
  shot("flow_level_star_tiers");
  const int coins = GetGameData()->getPlayerData()->getCoin();

  NetRecorder rec({"gamelogic.mapHandler.gainMapGroupStarReward", "gamelogic.playerHandler.getPlayerInfo"});
  tap(s, "reward1_btn");
  ASSERT_TRUE(until([&] { return rec.count("gamelogic.mapHandler.gainMapGroupStarReward") == 1; })) << session.log();
  ASSERT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object("gamelogic.mapHandler.gainMapGroupStarReward")));
  frames(20);
  ChallengeLootPopUp* loot = lootOn(game->getPopUpLayer());
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(labelText(loot, "title_label"), LocalizationUtil::getInstance()->getDataByKey("StarReward_Title"));
  ASSERT_NE(loot->getRewardIcon(0), nullptr);
  EXPECT_EQ(loot->getRewardIcon(0)->getObjId(), tier0->getRewardID());
  EXPECT_EQ(loot->getRewardNum(0)->getStringValue(), "x" + std::to_string(tier0->getRewardCount()));
  auto* name = dynamic_cast<ui::Label*>(find(loot, "name"));
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->isVisible() && name->getParent()->isVisible()) << "the reward's name shows beside the row";
  EXPECT_EQ(name->getStringValue(), ResourceHelper::getObjName(tier0->getRewardID()));
  shot("flow_level_star_reward");
  // The record moved on to the next tier, whose stars are not in yet.
  EXPECT_EQ(map->getRewardIndex(2), 1);
  EXPECT_EQ(s->getClaimableTier(), 1);
  auto* next = dynamic_cast<ui::Button*>(find(s, "reward2_btn"));
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->isEnabled());
  // The server paid the tier's coins once.
  ASSERT_GT(NetManager::getInstance()->requestPlayerInfo(), 0);
  ASSERT_TRUE(until([&] { return rec.count("gamelogic.playerHandler.getPlayerInfo") == 1; }));
  ASSERT_EQ(tier0->getRewardID(), 0) << "the sample's first tier pays coins";
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), coins + tier0->getRewardCount());
  // Claimed again with nothing to pay: the first answer again, nothing paid.
  ASSERT_GT(NetManager::getInstance()->requestGetMapStarReward(2), 0);
  ASSERT_TRUE(until([&] { return rec.count("gamelogic.mapHandler.gainMapGroupStarReward") == 2; }));
  auto response = [&](size_t n) {
    return JsonUtil::getStringFromCCObject(
        rec.object("gamelogic.mapHandler.gainMapGroupStarReward", n)->objectForKey(std::string("response")));
  };
  EXPECT_EQ(response(1), response(0));
  ASSERT_GT(NetManager::getInstance()->requestPlayerInfo(), 0);
  ASSERT_TRUE(until([&] { return rec.count("gamelogic.playerHandler.getPlayerInfo") == 2; }));
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), coins + tier0->getRewardCount());
}

TEST_F(ProgressFlow, APostBattleDrawCanGiveCoins) {
  // This stage's drop list holds coins alone.
  constexpr int kCoinStage = 50101;
  const MapInfoDat* stage = GetMapInfoConfig()->getDatByID(kCoinStage);
  ASSERT_NE(stage, nullptr);
  SettlementLayer* settle = wonBattle(kCoinStage, true);
  ASSERT_NE(settle, nullptr);
  frames(40);
  const int coins = GetGameData()->getPlayerData()->getCoin();
  NetRecorder rec({kDraw});
  settle->onCardBackTouched(0);
  ASSERT_TRUE(until([&] { return rec.count(kDraw) == 1; })) << session.log();
  ASSERT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object(kDraw))) << session.log();
  BattleDrawResult* drawn = GetGameData()->getBattleDrawCard()->getDrawResult(0);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->getDropId(), 0) << "coins";
  EXPECT_GT(drawn->getDropCount(), 0);
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), coins + drawn->getDropCount());
  frames(60);
  screenshot("flow_settlement_coin_draw");
}

// The screen's three draws against the server: the first free, the second
// (sent as the first was, without "useCoin") paid in coins, the third in
// gems; each revealed in the card the player turned.
TEST_F(ProgressFlow, TheScreensThreeDrawsAreFreeThenCoinsThenGems) {
  constexpr int kCoinStage = 50101;  // its drop list holds coins alone
  const MapInfoDat* stage = GetMapInfoConfig()->getDatByID(kCoinStage);
  ASSERT_NE(stage, nullptr);
  SettlementLayer* settle = wonBattle(kCoinStage, true);
  ASSERT_NE(settle, nullptr);
  frames(40);
  PlayerData* player = GetGameData()->getPlayerData();
  const int prices[][2] = {{0, 0}, {stage->getDrawCostCoin(), 0}, {0, stage->getDrawCostGem()}};
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    const int coins = player->getCoin();
    const int gems = player->getGem();
    NetRecorder rec({kDraw});
    settle->onCardBackTouched(slot);
    ASSERT_TRUE(until([&] { return rec.count(kDraw) == 1; })) << session.log();
    ASSERT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object(kDraw))) << session.log();
    EXPECT_EQ(GetGameData()->getBattleDrawCard()->getDrawTimes(), slot + 1);
    BattleDrawResult* drawn = GetGameData()->getBattleDrawCard()->getDrawResult(slot);
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->getDropId(), 0) << "coins";
    EXPECT_EQ(player->getCoin(), coins - prices[slot][0] + drawn->getDropCount());
    EXPECT_EQ(player->getGem(), gems - prices[slot][1]);
    frames(40);
    EXPECT_FALSE(settle->getCardBack(slot)->isVisible()) << "turned";
  }
  EXPECT_FALSE(GetGameData()->getBattleDrawCard()->canDraw());
  screenshot("flow_settlement_three_draws");
}

}  // namespace

namespace {

// The login found a draw still open: the result screen is rebuilt for the
// draw's map, as a win without gains, and the level screen is told to come
// back to that map.
TEST_F(ProgressFlow, AnOpenDrawFoundAtLoginRebuildsTheScreenForItsMap) {
  constexpr int kDrawnStage = 10203;
  BattleDrawCardData* draw = GetGameData()->getBattleDrawCard();
  draw->reset();
  draw->setMapId(kDrawnStage);
  draw->setDrawTimes(0);
  MapData* map = GetGameData()->getMapData();
  map->setIsActMap(false);
  map->setCurrentMapBigId(1);
  map->setCurrentModeId(2);
  map->setCurrentLevelId(1);
  UIDataSharer* sharer = UIDataSharer::getInstance();
  sharer->setJumpToLastMap(false);
  sharer->setIsJumpToSettleWhenLogin(true);
  PlayerData* player = GetGameData()->getPlayerData();
  auto* settle = open<SettlementLayer>(kGameStateSettlement);
  ASSERT_NE(settle, nullptr);
  EXPECT_EQ(settle->getMapId(), kDrawnStage);
  EXPECT_EQ(map->getCurrentMapId(), kDrawnStage);
  EXPECT_TRUE(GetGameData()->getBattleData()->getIsWin());
  const SettleResult& record = GetGameData()->getBattleData()->getSettleResult();
  EXPECT_EQ(record.levelBefore, player->getLevel());
  EXPECT_EQ(record.levelAfter, player->getLevel());
  EXPECT_EQ(record.coins, 0);
  EXPECT_TRUE(sharer->getJumpToLastMap());
  EXPECT_FALSE(sharer->getIsJumpToSettleWhenLogin()) << "once";
  EXPECT_TRUE(draw->canDraw());
  frames(40);
  screenshot("flow_settlement_after_login");
}

}  // namespace

namespace {

// The level's loot preview: one picture a listed object, of its kind.
TEST_F(ProgressFlow, TheLevelsLootShowsOnePictureAnObject) {
  for (int mapId : {10201, 10204}) {
    SCOPED_TRACE(mapId);
    SelectLevelLayer* s = levelScreen(mapId, true);
    ASSERT_NE(s, nullptr);
    const MapInfoDat* row = GetMapInfoConfig()->getDatByID(mapId);
    ASSERT_NE(row, nullptr);
    const std::vector<int> loot = row->getLootShow();
    ASSERT_FALSE(loot.empty());
    for (int k = 0; k < SelectLevelLayer::kLootSlots; ++k) {
      const bool listed = k < static_cast<int>(loot.size());
      const int objId = listed ? loot[k] : -1;
      ItemInfoDat* item = ResourceHelper::isItem(objId) ? GetItemInfoConfig()->getDatByID(objId) : nullptr;
      const bool piece = item && item->isCardFrag();
      EXPECT_EQ(s->getLootCardView(k)->isVisible(), listed && ResourceHelper::isCard(objId)) << "slot " << k;
      EXPECT_EQ(s->getLootCardPieceView(k)->isVisible(), listed && piece) << "slot " << k;
      EXPECT_EQ(s->getLootItemView(k)->isVisible(), listed && !piece && !ResourceHelper::isCard(objId)) << "slot " << k;
    }
    shot("flow_level_loot_" + std::to_string(mapId));
  }
}

}  // namespace

namespace {

// Leaving the result screen in the tutorial completes the step; a time-out
// sends the same step again, and its answer leads on to the level screen
// with the overlay one sub-step further.
TEST_F(ProgressFlow, LeavingInTheTutorialCompletesTheStepThenGoesToTheLevels) {
  constexpr int kStep = 4;
  ASSERT_TRUE(operate("gamelogic.testHandler.setTutorial", "{\"nowStep\":4,\"branches\":0}"));
  SettlementLayer* settle = wonBattle(10102);
  ASSERT_NE(settle, nullptr);
  GetGameData()->getTutorialData()->setStep(kStep);
  auto* overlay = dynamic_cast<TutorialLayer*>(game->getTutorialLayer());
  ASSERT_NE(overlay, nullptr);
  overlay->setTutorialSubStep(47);
  ASSERT_TRUE(operate("gamelogic.gameHandler.failNext",
                      "{\"route\":\"tutorialHandler.stepComplete\",\"code\":-9999,\"times\":1}"));
  NetRecorder rec({"gamelogic.tutorialHandler.stepComplete"});
  mark();
  frames(40);
  settle->leave(0);
  ASSERT_TRUE(until([&] { return rec.count("gamelogic.tutorialHandler.stepComplete") == 2; })) << session.log();
  std::vector<json_t*> sent = session.received();
  int steps = 0;
  for (size_t i = seen; i < sent.size(); ++i) {
    if (std::string(json_string_value(json_object_get(sent[i], "route"))) == "gamelogic.tutorialHandler.stepComplete") {
      EXPECT_EQ(json_integer_value(json_object_get(json_object_get(sent[i], "body"), "step")), kStep);
      ++steps;
    }
  }
  for (json_t* j : sent) json_decref(j);
  EXPECT_EQ(steps, 2) << "the time-out sent the step again";
  ASSERT_TRUE(until([&] { return dynamic_cast<SelectLevelLayer*>(game->getCurLayer()) && game->getFadeState() == kFadeStateIdle; }));
  EXPECT_EQ(GetGameData()->getTutorialData()->getStep(), kStep + 1);
  EXPECT_EQ(overlay->getTutorialSubStep(), 48);
}

}  // namespace

namespace {

// The feature guide's first step on the world map points at the second big
// map's flag, and keeps to it as the map scrolls.
TEST_F(ProgressFlow, TheGuidesFirstStepPointsAtTheSecondBigMap) {
  ASSERT_FALSE(GetGameData()->getTutorialData()->isInTutorial());
  auto* overlay = dynamic_cast<TutorialLayer*>(game->getTutorialLayer());
  ASSERT_NE(overlay, nullptr);
  overlay->setTutorialSubStep(TutorialLayer::kTutorialSubStepIdle);
  GetGameData()->getFwTutorialData()->startTutorial(1);
  auto* worldMap = open<SelectMapLayer>(kGameStateSelectMap);
  ASSERT_NE(worldMap, nullptr);
  frames(3);
  ASSERT_NE(worldMap->getFreewillHint(), nullptr);
  EXPECT_EQ(worldMap->getFreewillHint()->getParent(), worldMap->getFlag(1)->getFlagButton());
  EXPECT_TRUE(worldMap->getFreewillHint()->isVisible());
  shot("flow_world_map_guide_hint");
}

}  // namespace
