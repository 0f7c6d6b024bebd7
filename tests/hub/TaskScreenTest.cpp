// The quest screen through the game scene against the stand-in game server:
// the sample's finished daily quest claimed from its cell, the main quests
// finished by a stage clear and claimed
// (reward in the player, quest closed); a random quest whose score crosses two
// thresholds at once (both reward dialogs asked for, the bar counted up); the
// random quests refreshed free and then for gems; all random quests done
// leave only the finish panel; the go buttons by check
// type; the bar's percent with equal thresholds; the map walk on a cycle; the
// main-quest dialog through the scene and its go-to button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/CommonPopUpView.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/config/QuestScoreConfig.h"
#include "data/config/QuestScoreDat.h"
#include "data/model/BagData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "engine/ui/ImageView.h"
#include "engine/Array.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TouchGroup.h"
#include "screens/hub/GetQuestRewardPopup.h"
#include "screens/hub/QuestGoTo.h"
#include "screens/hub/TaskCell.h"
#include "screens/hub/TaskLayer.h"
#include "screens/hub/TaskRandomCell.h"

using namespace engine;
using zr::test::NetRecorder;

namespace {

// Drives the quest screen as a player would and compares three views of the same quest: the
// request sent, the server's answer and what the client's data and widgets show afterwards. Most
// tests set up server state, open a tab through the shared fixture, which waits for the quest
// list, then tap and wait for the recorded reply before they read player, bag or score. Recorders
// are made before the step that triggers the request, so the reply can't be missed. A few tests
// skip the server and check the pure rules instead, by editing rows of the shared config and
// putting them back at the end.
constexpr const char* kQuests = "gamelogic.questHandler.quests";
constexpr const char* kGain = "gamelogic.questHandler.questGainReward";
constexpr const char* kRefresh = "gamelogic.questHandler.refreshRandomQuests";

// Adds quest-screen helpers to the progress fixture. The lookups return null or use non-fatal
// checks, so a test asserts on the pointer before using it.
class TaskScreen : public zr::test::ProgressTest {
 protected:
  // The quest screen on a tab, once its quest list has come back.
  TaskLayer* openTasks(int tab) {
    // The recorder has to exist before the screen opens, because the wait below counts replies to
    // the list request that opening sets off. The two frames after the wait give the screen time
    // to lay out the cells from the fresh list.
    NetRecorder rec({kQuests});
    TaskLayer* screen = open<TaskLayer>(kGameStateTask, tab);
    EXPECT_NE(screen, nullptr);
    EXPECT_TRUE(until([&] { return rec.count(kQuests) >= 1; })) << session.log();
    frames(2);
    return screen;
  }
  // The shown cell of the quest list row.
  static TaskCell* cellOfRow(TaskLayer* screen, int row) {
    // Two levels are searched: the table's own cell carries the row number as its tag, and the
    // TaskCell hangs below it under kCellTag. A row that has no cell in the container at the
    // moment gives null, as does a cell holding another kind of view.
    for (Node* child : screen->getTableView()->getContainer()->getChildren()) {
      auto* cell = dynamic_cast<TableViewCell*>(child);
      if (cell && cell->getTag() == row) return dynamic_cast<TaskCell*>(cell->getChildByTag(TaskLayer::kCellTag));
    }
    return nullptr;
  }
  // Ids come back in display order, so comparing with a literal vector checks both which quests
  // are listed and how they are sorted.
  static std::vector<int> shownIds(TaskLayer* screen) {
    std::vector<int> ids;
    for (Ref* o : *screen->getShownQuests()) ids.push_back(static_cast<QuestData*>(o)->getQuestId());
    return ids;
  }
  // Presses the OK button of the dialog on the top layer.
  void confirmTopDialog() {
    frames(15);
    CommonPopUpView* dialog = nullptr;
    // The loop doesn't stop at the first match, so with several dialogs on the layer the last
    // child wins.
    for (Node* n : game->getTopPopUpLayer()->getChildren()) {
      if (auto* d = dynamic_cast<CommonPopUpView*>(n)) dialog = d;
    }
    ASSERT_NE(dialog, nullptr);
    // The OK button is found by tag and visibility, not by slot, since any of the three slots may
    // hold it. The fatal checks here only leave this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    for (int i = 0; i < 3; ++i) {
      ui::Button* b = dialog->getButton(i);
      if (b && b->getTag() == kButtonTagOk && b->isVisible()) {
        tapAt(centreOf(b));
        return;
      }
    }
    FAIL() << "no OK button";
  }
};

// The sample's finished daily quest (8, 2000 friend points): its claim pays
// the reward into the player and closes the quest.
TEST_F(TaskScreen, DailyQuestClaimedFromItsCell) {
  PlayerData* player = GetGameData()->getPlayerData();
  TaskLayer* screen = openTasks(TaskLayer::kTabDaily);
  ASSERT_NE(screen, nullptr);
  // The order fixes what row 0 means below: quest 8 is the claimable one now, and once it leaves
  // the list row 0 is quest 3, which is unfinished.
  EXPECT_EQ(shownIds(screen), (std::vector<int>{8, 3, 4}));  // complete first, then by id
  TaskCell* cell = cellOfRow(screen, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->getRewardButton()->isVisible());
  EXPECT_FALSE(cell->getGoButton()->isVisible());
  screenshot("task_daily");

  const int points = player->getFriendPoint();
  NetRecorder rec({kGain});
  // The point is in the cell's own coordinates and is converted to world space, so the tap follows
  // the cell wherever the table puts it.
  tapAt(cell->convertToWorldSpace(Vec2(200, 71)));
  ASSERT_TRUE(until([&] { return rec.count(kGain) == 1; })) << session.log();
  EXPECT_EQ(bodiesOf(kGain), (std::vector<std::string>{R"({"qId":8})"}));
  EXPECT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object(kGain))) << session.log();
  EXPECT_EQ(player->getFriendPoint(), points + 2000) << "the reward is in the player at once";
  QuestData* claimed = GetGameData()->getQuestsData()->getQuestById(8);
  // Either outcome counts as closed: the quest may be gone from the client's data or still be
  // there in the closed state.
  EXPECT_TRUE(claimed == nullptr || claimed->getQuestState() == kQuestStateClosed);
  frames(2);
  EXPECT_EQ(shownIds(screen), (std::vector<int>{3, 4}));  // the claimed quest is finished

  // An unfinished quest's cell only says so.
  size_t before = bodiesOf(kGain).size();
  // Row 0 has to be looked up again, because the list changed after the claim. The check is that
  // the number of claim requests stays the same.
  tapAt(cellOfRow(screen, 0)->convertToWorldSpace(Vec2(200, 71)));
  frames(2);
  EXPECT_EQ(bodiesOf(kGain).size(), before);
}

// A won battle on a main quest's stage finishes the quest on the server once
// its stages are all cleared: its cell offers the claim, and the claim pays
// the quest's rewards (coins, gems, items) into the player and the bag.
TEST_F(TaskScreen, MainQuestFinishedByAStageClearIsClaimed) {
  PlayerData* player = GetGameData()->getPlayerData();
  BagData* bag = GetGameData()->getBagData();
  NetManager* net = NetManager::getInstance();
  constexpr const char* kBegin = "gamelogic.battleHandler.startBattle2StepBegin2";
  constexpr const char* kEnd = "gamelogic.battleHandler.startBattle2StepEnd2";
  struct Case {
    int questId, mapId;
    int coins, gems, itemId, items;  // coins object 0, gems object 1
  };
  // The cases build on each other: quest 2 is expected at the front only after quest 1 has been
  // claimed in the first round. Quest 1 pays 1000 coins, 10 gems and none of item 1001; quest 2
  // pays 2000 coins, no gems and two of the item. The zeros check that nothing extra is paid.
  for (const Case& c : {Case{1, 10104, 1000, 10, 1001, 0}, Case{2, 10202, 2000, 0, 1001, 2}}) {
    SCOPED_TRACE(c.questId);
    NetRecorder battle({kBegin, kEnd});
    net->requestNormalBattleStart(c.mapId, 0, 0, nullptr, nullptr);
    ASSERT_TRUE(until([&] { return battle.count(kBegin) == 1; })) << session.log();
    // The end is sent only after the start has been answered, as the battle belongs to that start.
    net->requestNormalBattleEnd(c.mapId, 0, true, 7, {}, 0, 0, nullptr);
    ASSERT_TRUE(until([&] { return battle.count(kEnd) == 1; })) << session.log();
    ASSERT_TRUE(net->isMsgSuccess(battle.object(kEnd))) << session.log();

    TaskLayer* screen = openTasks(TaskLayer::kTabMain);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(shownIds(screen).front(), c.questId);
    TaskCell* cell = cellOfRow(screen, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->getRewardButton()->isVisible());
    EXPECT_FALSE(cell->getGoButton()->isVisible());
    screenshot("task_main_claimable");

    // Balances are read after the battle's reply, so whatever the battle itself paid is already in
    // them and the differences below are the quest's reward alone.
    const int coins = player->getMoney(0), gems = player->getMoney(1), items = bag->getItemNumById(c.itemId);
    NetRecorder rec({kGain});
    // The claim goes straight through the network manager; the cell's part ends with showing the
    // reward button.
    net->requestGainQuestReward(c.questId);
    ASSERT_TRUE(until([&] { return rec.count(kGain) == 1; })) << session.log();
    EXPECT_TRUE(net->isMsgSuccess(rec.object(kGain))) << session.log();
    EXPECT_EQ(player->getMoney(0), coins + c.coins);
    EXPECT_EQ(player->getMoney(1), gems + c.gems);
    EXPECT_EQ(bag->getItemNumById(c.itemId), items + c.items);
    QuestData* claimed = GetGameData()->getQuestsData()->getQuestById(c.questId);
    EXPECT_TRUE(claimed == nullptr || claimed->getQuestState() == kQuestStateClosed);
  }
}

TEST_F(TaskScreen, RandomGainCrossingTwoThresholdsShowsBothRewards) {
  // The player's level and the finished quest are set on the server before the screen opens, so
  // the list it fetches already has quest 6 complete and sorted ahead of 5 and 7.
  operate("gamelogic.testHandler.changeLevel", R"({"level":18})");
  operate("gamelogic.testHandler.questComplete", R"({"qId":6})");
  TaskLayer* screen = openTasks(TaskLayer::kTabRandom);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(shownIds(screen), (std::vector<int>{6, 5, 7}));
  screenshot("task_random");

  NetRecorder rec({kGain});
  TaskRandomCell* first = screen->getRandomCell(0);
  tapAt(centreOf(first->getBgImg()));
  ASSERT_TRUE(until([&] { return rec.count(kGain) == 1; })) << session.log();
  EXPECT_EQ(bodiesOf(kGain), (std::vector<std::string>{R"({"qId":6})"}));
  // The score in the data jumps to 50 as soon as the reply is handled, while the bar is still
  // counting. The rewarded thresholds are therefore read only after the animation has ended.
  EXPECT_EQ(GetGameData()->getQuestsData()->getScore(), 50);
  EXPECT_TRUE(screen->isScoreAnimating());
  frames(20);
  screenshot("task_random_counting");
  ASSERT_TRUE(until([&] { return !screen->isScoreAnimating(); }));
  // Score 0 -> 50 passes 20 and reaches 50: both dialogs, in order.
  EXPECT_EQ(screen->getRewardedThresholds(), (std::vector<int>{0, 1}));
  // Reaching a threshold exactly is enough: 50 equals the second one and counts as rewarded.
  EXPECT_EQ(screen->getHighestRewardedScore(), 50);
  auto* bar = dynamic_cast<ui::LoadingBar*>(find(screen, "scorebar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), TaskLayer::getRandomQuestScorePercent(50));
  // The literal pins the value itself; the line above only shows that the bar and the static
  // function agree.
  EXPECT_EQ(bar->getPercent(), 49);
  EXPECT_TRUE(find(screen, "arrow1_gain")->isVisible());
  EXPECT_FALSE(find(screen, "arrow2_gain")->isVisible());
  screenshot("task_random_claimed");
}

TEST_F(TaskScreen, RandomQuestsRefreshFreeThenForGems) {
  operate("gamelogic.testHandler.changeLevel", R"({"level":18})");
  TaskLayer* screen = openTasks(TaskLayer::kTabRandom);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(find(screen, "free_refresh_num")->isVisible());
  EXPECT_FALSE(find(screen, "refreshcost")->isVisible());

  // One recorder spans both refreshes, so reply 0 is the free one and reply 1 the paid one, and
  // their balances can be compared at the end.
  NetRecorder rec({kRefresh});
  tap(screen, "refreshbtn");
  ASSERT_NO_FATAL_FAILURE(confirmTopDialog());
  ASSERT_TRUE(until([&] { return rec.count(kRefresh) == 1; })) << session.log();
  EXPECT_TRUE(NetManager::getInstance()->isMsgSuccess(rec.object(kRefresh)));
  frames(2);
  EXPECT_FALSE(find(screen, "free_refresh_num")->isVisible());
  auto* cost = dynamic_cast<ui::Label*>(find(screen, "refreshcost"));
  EXPECT_TRUE(cost->isVisible());
  EXPECT_EQ(cost->getStringValue(), "20");

  frames(15);
  tap(screen, "refreshbtn");
  ASSERT_NO_FATAL_FAILURE(confirmTopDialog());
  ASSERT_TRUE(until([&] { return rec.count(kRefresh) == 2; })) << session.log();
  EXPECT_EQ(bodiesOf(kRefresh).size(), 2u);
  // The second refresh was paid for: the server's player has 20 gems fewer.
  auto gemsIn = [&](int n) {
    // Reads the gems from the player record inside the n-th reply, so the comparison uses the
    // server's figures and not the client's copy. A reply without that record gives -1; if both
    // lacked it, -1 would be compared with -21 and the check would still fail.
    auto* reply = rec.object(kRefresh, n);
    auto* response = reply ? dynamic_cast<Dictionary*>(reply->objectForKey(std::string("response"))) : nullptr;
    auto* player = response ? dynamic_cast<Dictionary*>(response->objectForKey(std::string("player"))) : nullptr;
    return player ? player->valueForKey("money")->intValue() : -1;
  };
  EXPECT_EQ(gemsIn(1), gemsIn(0) - 20);
  screenshot("task_random_refreshed");
}

TEST_F(TaskScreen, RandomQuestsAllDoneShowOnlyTheFinishPanel) {
  operate("gamelogic.testHandler.changeLevel", R"({"level":18})");
  TaskLayer* screen = openTasks(TaskLayer::kTabRandom);
  ASSERT_NE(screen, nullptr);
  QuestsData* quests = GetGameData()->getQuestsData();
  // With a limit of zero the count set below would change nothing, so the test insists on a real
  // limit first.
  ASSERT_GT(quests->getCompleteLimit(), 0);
  quests->setCompleteCount(quests->getCompleteLimit());
  screen->refresh();
  frames(2);
  EXPECT_TRUE(find(screen, "rightuppanel_finish")->isVisible());
  // Visibility and being enabled are separate states of a widget, so both are checked for each
  // hidden part.
  for (const char* gone : {"rightuppanel_quest", "refreshbtn"}) {
    ui::Widget* w = find(screen, gone);
    EXPECT_FALSE(w->isVisible()) << gone;
    EXPECT_FALSE(w->isEnabled()) << gone;
  }
  screenshot("task_random_all_done");
}

// The level is not raised here, unlike in the other random-tab tests, so the tap on the tab must
// leave the screen on the main quests.
TEST_F(TaskScreen, RandomTabNeedsLevel18) {
  TaskLayer* screen = openTasks(TaskLayer::kTabMain);
  ASSERT_NE(screen, nullptr);
  tap(screen, "tag_button2");
  frames(2);
  EXPECT_EQ(screen->getType(), TaskLayer::kTabMain);
  screenshot("task_main");
}

TEST_F(TaskScreen, GoButtonOfAMapQuestPicksTheNearestOpenBigMap) {
  TaskLayer* screen = openTasks(TaskLayer::kTabMain);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(shownIds(screen), (std::vector<int>{1, 2}));
  // Starting from big map 3 makes the result telling: the 1 expected below can only come from the
  // go button.
  GetGameData()->getMapData()->setCurrentMapBigId(3);
  TaskCell* cell = cellOfRow(screen, 0);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->getGoButton()->isVisible());
  tapAt(centreOf(cell->getGoButton()));
  frames(2);
  EXPECT_EQ(GetGameData()->getMapData()->getCurrentMapBigId(), 1);  // quest 1 is on map 10104
  EXPECT_TRUE(until([&] { return game->m_currentState == kGameStateSelectLevel; }));
}

TEST_F(TaskScreen, GoToTargetsOfTheMainQuestDialog) {
  QuestDat* row = GetQuestConfig()->getDatById(1);
  ASSERT_NE(row, nullptr);
  struct Case {
    int checkType;
    int target;
  };
  const Case cases[] = {{4, kGameStateFriend},    {5, kGameStateUpgrade}, {6, kGameStateEvolution},
                        {9, kGameStateTask},      {10, kGameStateBook},   {14, kGameStateInfinity},
                        {18, kGameStatePvp},      {99, kGameStateNone}};
  // The row belongs to the shared quest config, so its check type is kept here and written back
  // after the last case. Type 99 stands for a type with no destination.
  int saved = row->getCheckType();
  for (const Case& c : cases) {
    row->setCheckType(c.checkType);
    EXPECT_EQ(QuestGoTo::dialogTarget(row), c.target) << c.checkType;
  }
  // Check type 2 goes to the training ground while activity 1 is open.
  row->setCheckType(2);
  // Type 2 depends on which activities are open, so the list has to be fetched before the target
  // is asked for. The activity id that the target screen relies on must then be 1.
  NetRecorder rec({"gamelogic.activityHandler.activities"});
  NetManager::getInstance()->requestActList();
  ASSERT_TRUE(until([&] { return rec.count("gamelogic.activityHandler.activities") == 1; }));
  EXPECT_EQ(QuestGoTo::dialogTarget(row), kGameStateActivityLevel);
  EXPECT_EQ(UIDataSharer::getInstance()->getLastActId(), 1);
  row->setCheckType(saved);
}

TEST_F(TaskScreen, MapWalkAndEmptyParametersEndCleanly) {
  MapInfoDat* map = GetMapInfoConfig()->getDatByID(10104);
  ASSERT_NE(map, nullptr);
  int pre = map->getPreMapId();
  // With no big map data left, no map counts as open, so the walk can't end early by finding one.
  // It follows 10104 back to 10104 and must give up with 0 instead of looping forever.
  GetGameData()->getMapData()->getBigMapData()->removeAllObjects();
  map->setPreMapId(10104);  // a chain that comes back on itself
  EXPECT_EQ(QuestGoTo::firstOpenMap(10104), 0);
  map->setPreMapId(pre);

  QuestDat* row = GetQuestConfig()->getDatById(1);
  std::vector<int> params = row->getCheckParam1();
  // A quest without parameters names no map: the map id is 0, and the dialog then has nowhere to
  // go.
  row->setCheckParam1({});
  EXPECT_EQ(QuestGoTo::questMapId(row), 0);
  EXPECT_EQ(QuestGoTo::dialogTarget(row), kGameStateNone);
  row->setCheckParam1(params);
}

TEST_F(TaskScreen, BarPercentWithEqualThresholdsHasNoZeroSpan) {
  QuestScoreConfig* scores = GetQuestScoreConfig();
  ASSERT_EQ(scores->getCount(), 4);
  struct Case {
    int score;
    int percent;
  };
  // Percentages are interpolated between thresholds in whole numbers. Score 10 is halfway to 20,
  // so it gets 12 of 24; score 35 is halfway from 20 to 50, so it gets 24 + 15 * 25 / 30, which is
  // 36 after rounding down. Scores past the end stay at 100.
  for (const Case& c : {Case{0, 0}, Case{10, 12}, Case{20, 24}, Case{35, 36}, Case{50, 49}, Case{150, 100},
                        Case{400, 100}}) {
    EXPECT_EQ(TaskLayer::getRandomQuestScorePercent(c.score), c.percent) << c.score;
  }
  int saved = scores->getInfo(1)->getScore();
  // The span between the first two thresholds is now zero and must not be divided by. Score 20
  // still ends the first stretch at 24, while 21 is past both and starts from 49: 1 * 24 / 80 is 0
  // in whole numbers, so the result is 49.
  scores->getInfo(1)->setScore(20);  // thresholds 0 and 1 now equal
  EXPECT_EQ(TaskLayer::getRandomQuestScorePercent(20), 24);
  EXPECT_EQ(TaskLayer::getRandomQuestScorePercent(21), 49 + (21 - 20) * (73 - 49) / (100 - 20));
  scores->getInfo(1)->setScore(saved);
}

TEST_F(TaskScreen, MainQuestDialogThroughTheSceneGoesToTheQuest) {
  NetRecorder rec({kQuests});
  NetManager::getInstance()->requestGetQuestList();
  ASSERT_TRUE(until([&] { return rec.count(kQuests) == 1; }));
  GameData* data = GetGameData();
  // The quest list and these popup settings are in place before the scene is asked to check for a
  // main quest. Big map 3 is again a start that differs from the quest's own map.
  data->setForeverHideRewardPopupState(2);
  data->setEnableShowPopup(true);
  GetGameData()->getMapData()->setCurrentMapBigId(3);
  game->checkMainQuestInfo();
  GetQuestRewardPopup* dialog = game->getMainQuestPopup();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getParent(), game->getPopUpLayer());
  ASSERT_NE(dialog->getQuestDat(), nullptr);
  EXPECT_EQ(dialog->getQuestDat()->getQuestId(), 1);
  // The flag follows the dialog: it is set while the dialog is up and has to be cleared once the
  // button has closed it.
  EXPECT_TRUE(data->getInQuestGetRewardPopupView());
  frames(15);
  screenshot("main_quest_dialog");
  tap(dialog->getRootPanel(), "button");
  frames(30);
  EXPECT_EQ(data->getMapData()->getCurrentMapBigId(), 1);
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_FALSE(data->getInQuestGetRewardPopupView());
  EXPECT_EQ(data->getLastQuestRewardID(), 0);
}

}  // namespace
