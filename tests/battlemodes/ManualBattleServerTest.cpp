// A manual battle through its screen against the stand-in game server.
// Cases:
//   ManualBattle.OffersOnTheBattleClockPlacingAndOneEnd   the stored selection loads without cards not owned
//                                                      and twice-named ones; fewer than 5 refuse the start;
//                                                      one begin; 3 offers at once; a cell past the player's
//                                                      columns or a taken cell places nothing and keeps the
//                                                      card offered; a placed card closes the column; the
//                                                      fourth offer 9 s of battle time after the start and
//                                                      the fifth 90 ticks after it at double speed (fewer
//                                                      frames); one end request whatever the speed taps
//                                                      after the end; the result screen follows
//   ManualBattle.TimedOutEndIsSentAgainAndSettlesOnce  the local time-out answer resends the end; one finish
//   ManualBattle.TutorialFreezesTheColumnUntilTheTargetIsPlaced   the first enemy on the field pauses the
//                                                      rules and the column; only the target card onto the
//                                                      target cell is taken, which ends the tutorial
//   ManualBattle.StoredSelectionIsCappedAndSavedOnLeaving  at most 15 distinct owned cards load, a sixteenth
//                                                      is refused, leaving stores the list that re-enters
#include <algorithm>
#include <string>
#include <vector>

#include "BattleModesFixture.h"
#include "app/GameState.h"
#include "app/SettingCache.h"
#include "app/UserSetting.h"
#include "battle/BattleCardView.h"
#include "battle/ManualBattleLayer.h"
#include "battle/ManualBattleSelectView.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "data/model/ActivityList.h"
#include "data/model/CardBagData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "NetRecorder.h"
#include "engine/Integer.h"
#include "engine/String.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "screens/login/TutorialLayer.h"

namespace zr::test {
namespace {

constexpr int kManualMap = 50201;
constexpr const char* kBegin = "gamelogic.battleHandler.startBattleByHandBegin";
constexpr const char* kEnd = "gamelogic.battleHandler.startBattleByHandEnd";

class ManualBattle : public BattleModesFixture {
 protected:
  void SetUp() override {
    BattleModesFixture::SetUp();
    MapData* maps = GetGameData()->getMapData();
    maps->setIsActMap(true);
    maps->setCurrentActMapId(kManualMap);
  }
  static void storeSelection(const std::string& list) {
    UserSetting* s = SettingCache::getInstance()->getUserSetting();
    ASSERT_NE(s, nullptr);
    s->save(list, UserSetting::getKey(kUserSettingManualSetting, 0), GetGameData()->getPlayerData()->getUserId());
  }
  static std::string storedSelection() {
    UserSetting* s = SettingCache::getInstance()->getUserSetting();
    return s ? s->getValueStr(UserSetting::getKey(kUserSettingManualSetting, 0), "") : "";
  }
  static BattleCardView* columnViewOf(ManualBattleLayer* screen, int uid) {
    for (engine::Ref* r : *screen->getColumnViews()) {
      auto* view = static_cast<BattleCardView*>(r);
      if (view->getData() && view->getData()->getUid() == uid) return view;
    }
    return nullptr;
  }
  static std::vector<std::string> uidsOf(json_t* body) {
    std::vector<std::string> out;
    json_t* list = json_object_get(body, "cardUids");
    for (size_t i = 0; i < json_array_size(list); ++i) out.push_back(json_string_value(json_array_get(list, i)));
    return out;
  }
};

TEST_F(ManualBattle, OffersOnTheBattleClockPlacingAndOneEnd) {
  storeSelection("1001;1002;1002;9999;1003;x;1001");
  ManualBattleLayer* screen = enter<ManualBattleLayer>(kGameStateManualBattle);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getSelectedUids(), (std::vector<int>{1001, 1002, 1003}));
  clearToast();
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  EXPECT_EQ(toast(), text("ManualBattleNoCard"));
  screen->selectCard(1004);
  screen->selectCard(1005);
  screen->selectCard(1005);
  ASSERT_EQ(screen->getSelectedUids().size(), 5u);
  step(5);
  screenshot("manual_selection");

  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  ASSERT_TRUE(until([&] { return screen->getState() == BattleLayer::kStateRunning; })) << session.log();
  std::vector<json_t*> begins = bodies(kBegin);
  ASSERT_EQ(begins.size(), 1u) << "a double tap sends one begin";
  EXPECT_EQ(json_integer_value(json_object_get(begins[0], "mapId")), kManualMap);
  EXPECT_EQ(uidsOf(begins[0]), (std::vector<std::string>{"1001", "1002", "1003", "1004", "1005"}));
  release(begins);
  EXPECT_EQ(GetGameLogic()->getBattleType(), kBattleTypeManual);
  EXPECT_EQ(screen->getEnemyBattleCards()->count(), 7u) << "the begin reply's monsters";
  // The time bar runs to twice the farthest monster's column.
  EXPECT_EQ(screen->getSelectView()->getMaxTime(), 60);
  EXPECT_EQ(screen->getOfferedUids().size(), 3u);
  EXPECT_EQ(screen->getWaitingUids().size(), 2u);
  step(60, 1.0f / 60);

  // Refused cells place nothing and keep the card offered.
  const int first = screen->getOfferedUids().front();
  BattleCardView* view = columnViewOf(screen, first);
  ASSERT_NE(view, nullptr);
  clearToast();
  EXPECT_FALSE(screen->moveCardToPos(view, GetGameData()->getPlayerData()->getCardPosMax() + 1));
  EXPECT_EQ(toast(), text("BattleDragCard_WrongPos"));
  EXPECT_EQ(screen->getPlayerBattleCards()->count(), 0u);
  EXPECT_EQ(screen->getOfferedUids().size(), 3u);
  // The monsters come down lanes 1 to 3: each gets a card in the first column.
  EXPECT_FALSE(screen->moveCardToPos(view, BattleMap::getPos(0, 1)));
  ASSERT_EQ(screen->getPlayerBattleCards()->count(), 1u);
  EXPECT_EQ(static_cast<BattleCard*>(screen->getPlayerBattleCards()->objectAtIndex(0))->getPosId(), BattleMap::getPos(0, 1));
  const int second = screen->getOfferedUids().front();
  clearToast();
  EXPECT_FALSE(screen->moveCardToPos(columnViewOf(screen, second), BattleMap::getPos(0, 1)));
  EXPECT_EQ(toast(), text("BattleDragCard_WrongPos")) << "a taken cell";
  EXPECT_EQ(screen->getPlayerBattleCards()->count(), 1u);
  EXPECT_EQ(screen->getOfferedUids().size(), 2u);
  // The column closes up: the k-th view slides to the k-th slot from the top.
  step(300, 1.0f / 60);
  ASSERT_EQ(screen->getColumnViews()->count(), 2u);
  float top = screen->getColumnPanel()->getSize().height;
  for (size_t k = 0; k < 2; ++k) {
    auto* v = static_cast<BattleCardView*>(screen->getColumnViews()->objectAtIndex(k));
    EXPECT_FLOAT_EQ(v->getPositionY(), top - BattleCardView::kViewHeight * static_cast<float>(k + 1)) << k;
  }
  for (int lane = 2; lane <= 3; ++lane)
    screen->moveCardToPos(columnViewOf(screen, screen->getOfferedUids().front()), BattleMap::getPos(0, lane));
  EXPECT_EQ(screen->getPlayerBattleCards()->count(), 3u);
  EXPECT_TRUE(screen->getOfferedUids().empty());

  // The fourth offer comes 9 s of battle time (plus the slide-in) after the start.
  GameLogic* logic = GetGameLogic();
  ASSERT_TRUE(until([&] { return !screen->getOfferedUids().empty() || screen->getState() != BattleLayer::kStateRunning; },
                    1.0f / 60));
  ASSERT_EQ(screen->getState(), BattleLayer::kStateRunning) << "the battle ended before the fourth offer";
  const int fourth = logic->getTurn();
  EXPECT_GE(fourth, 90);
  EXPECT_LE(fourth, 96);
  step(30, 1.0f / 60);
  screenshot("manual_offers");
  screen->changeAniSpeed();
  ASSERT_EQ(screen->getBattleSpeed(), 2);
  int frames = 0;
  ASSERT_TRUE(until([&] {
    ++frames;
    return screen->getOfferedUids().size() == 2 || screen->getState() != BattleLayer::kStateRunning;
  }, 1.0f / 60));
  ASSERT_EQ(screen->getState(), BattleLayer::kStateRunning) << "the battle ended before the fifth offer";
  EXPECT_EQ(logic->getTurn() - fourth, 90) << "9 s of battle time at double speed too";
  EXPECT_LT(frames, 400) << "at double speed the ticks come twice as often";
  EXPECT_TRUE(screen->getWaitingUids().empty());
  for (int lane : {0, 4})
    screen->moveCardToPos(columnViewOf(screen, screen->getOfferedUids().front()), BattleMap::getPos(0, lane));
  EXPECT_EQ(screen->getPlayerBattleCards()->count(), 5u);
  step(30, 1.0f / 60);
  screenshot("manual_placed");

  ASSERT_TRUE(runToEnd(screen));
  // The approach banner came once the last 30 s of the time bar began.
  EXPECT_EQ(screen->getSelectView()->isBannerShown(), logic->getTurn() >= (60 - 30) * 10);
  // Speed taps after the end restart nothing and send nothing.
  for (int i = 0; i < 4; ++i) {
    screen->changeAniSpeed();
    step(10, 1.0f / 60);
  }
  ASSERT_TRUE(untilNextState(kGameStateSettlement)) << session.log();
  std::vector<json_t*> ends = bodies(kEnd);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(json_is_true(json_object_get(ends[0], "win")), logic->isWin());
  EXPECT_EQ(uidsOf(ends[0]).size(), 5u);
  release(ends);
  EXPECT_EQ(screen->getEndRequestCount(), 1);
  EXPECT_EQ(screen->getFinishCount(), 1);
}

TEST_F(ManualBattle, StoredSelectionIsCappedAndSavedOnLeaving) {
  std::string cards = "[";
  std::string stored;
  for (int uid = 5001; uid <= 5014; ++uid) {
    cards += (uid > 5001 ? "," : "") + std::string("[") + std::to_string(uid) + ",11002,0,10,1,0,1,0]";
    stored += std::to_string(uid) + ";" + std::to_string(uid) + ";";
  }
  cards += "]";
  GetGameData()->getCardBagData()->addCards(dynamic_cast<engine::Array*>(JsonUtil::getCCObjectFromString(cards.c_str())));
  storeSelection(stored + "1001;1002;1003");
  ManualBattleLayer* screen = enter<ManualBattleLayer>(kGameStateManualBattle);
  ASSERT_NE(screen, nullptr);
  std::vector<int> expected;
  for (int uid = 5001; uid <= 5014; ++uid) expected.push_back(uid);
  expected.push_back(1001);
  EXPECT_EQ(screen->getSelectedUids(), expected);
  clearToast();
  screen->selectCard(1004);
  EXPECT_EQ(toast(), text("ManualBattleFull"));
  EXPECT_EQ(screen->getSelectedUids().size(), 15u);
  screen->unselectedCard(5003);
  screen->selectCard(1004);
  ASSERT_EQ(screen->getSelectedUids().size(), 15u);
  step(5);
  screenshot("manual_selection_full");
  screen->quitBattleBeforeStart();
  ASSERT_TRUE(until([&] { return game->getCurLayer() != screen && game->getFadeState() == kFadeStateIdle; }));
  std::string joined;
  for (int uid : screen->getSelectedUids()) joined += (joined.empty() ? "" : ";") + std::to_string(uid);
  EXPECT_EQ(storedSelection(), joined);
}

TEST_F(ManualBattle, TimedOutEndIsSentAgainAndSettlesOnce) {
  storeSelection("1001;1002;1003;1004;1005");
  ManualBattleLayer* screen = enter<ManualBattleLayer>(kGameStateManualBattle);
  ASSERT_NE(screen, nullptr);
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  ASSERT_TRUE(until([&] { return screen->getState() == BattleLayer::kStateRunning; })) << session.log();
  // The server holds its answer to the first end.
  NetRecorder rec({"gamelogic.gameHandler.holdNext", kEnd});
  auto* hold = engine::Dictionary::create();
  hold->setObject(engine::String::create("battleHandler.startBattleByHandEnd"), "route");
  hold->setObject(engine::Integer::create(1500), "ms");
  ASSERT_GT(NetManager::getInstance()->request("gamelogic.gameHandler.holdNext", hold), 0);
  ASSERT_TRUE(until([&] { return rec.count("gamelogic.gameHandler.holdNext") == 1; }));
  screen->changeAniSpeed();
  int lane = 0;
  ASSERT_TRUE(until([&] {
    // Each offer goes to the first column, lanes 1 to 3 first.
    if (!screen->getOfferedUids().empty() && lane < kBattleLaneCount) {
      static const int kLanes[kBattleLaneCount] = {1, 2, 3, 0, 4};
      screen->moveCardToPos(columnViewOf(screen, screen->getOfferedUids().front()), BattleMap::getPos(0, kLanes[lane++]));
    }
    return screen->getEndRequestCount() == 1;
  }, 1.0f / 60)) << session.log();
  // The client gives up waiting: the local time-out answer sends the end again.
  NetManager::getInstance()->update(NetManager::kRequestTimeout + 1);
  EXPECT_EQ(screen->getEndRequestCount(), 2);
  ASSERT_TRUE(untilNextState(kGameStateSettlement)) << session.log();
  EXPECT_EQ(screen->getFinishCount(), 1);
  EXPECT_EQ(sentCount(kEnd), 2u) << "the first end and its resend";
}

TEST_F(ManualBattle, TutorialFreezesTheColumnUntilTheTargetIsPlaced) {
  GetGameData()->getMapData()->setCurrentActMapId(ManualBattleLayer::kTutorialMap);
  GetGameData()->getActivities()->parseDetail(dynamic_cast<engine::Dictionary*>(JsonUtil::getCCObjectFromString(
      R"({"actId":7,"maps":[{"mapId":50101,"state":1}]})")));
  storeSelection("1001;1002;1003;1004;1005");
  auto* overlay = dynamic_cast<TutorialLayer*>(game->getTutorialLayer());
  ASSERT_NE(overlay, nullptr);
  overlay->setTutorialSubStep(TutorialLayer::kTutorialSubStepIdle);
  ManualBattleLayer* screen = enter<ManualBattleLayer>(kGameStateManualBattle);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(overlay->getTutorialSubStep(), 97);
  EXPECT_TRUE(overlay->isActive());
  overlay->setTutorialSubStep(101);
  screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  // The monsters stand on the field from the start: the column freezes at once.
  ASSERT_TRUE(until([&] { return screen->isPausedForTutorial(); })) << session.log();
  EXPECT_EQ(overlay->getTutorialSubStep(), 102);
  const int target = screen->getTutorialTargetUid();
  const int cell = screen->getTutorialTargetPos();
  ASSERT_NE(target, -1);
  EXPECT_EQ(cell / kBattleLaneCount, 1) << "the target cell is in the second column";
  const int turn = GetGameLogic()->getTurn();
  step(60, 1.0f / 60);
  EXPECT_EQ(GetGameLogic()->getTurn(), turn) << "the rules wait";
  overlay->moveToNextStep();  // the text is tapped away: the finger shows
  EXPECT_EQ(overlay->getTutorialSubStep(), 103);
  step(5);
  screenshot("manual_tutorial");
  int other = -1;
  for (int uid : screen->getOfferedUids()) other = uid != target ? uid : other;
  ASSERT_NE(other, -1);
  screen->moveCardToPos(columnViewOf(screen, other), cell);
  screen->moveCardToPos(columnViewOf(screen, target), cell == 5 ? 6 : 5);
  EXPECT_EQ(screen->getPlayerBattleCards()->count(), 0u) << "only the target card, only on its cell";
  screen->moveCardToPos(columnViewOf(screen, target), cell);
  ASSERT_EQ(screen->getPlayerBattleCards()->count(), 1u);
  EXPECT_FALSE(screen->isPausedForTutorial());
  EXPECT_EQ(overlay->getTutorialSubStep(), TutorialLayer::kTutorialSubStepIdle);
  UserSetting* s = SettingCache::getInstance()->getUserSetting();
  EXPECT_EQ(s->getValue(UserSetting::getKey(kUserSettingMaxituanTutorial, 0), 0), 1);
  step(30, 1.0f / 60);
  EXPECT_GT(GetGameLogic()->getTurn(), turn) << "the rules run again";
}

}  // namespace
}  // namespace zr::test
