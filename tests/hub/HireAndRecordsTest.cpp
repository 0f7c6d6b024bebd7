// The hire screen and the records overlay against the stand-in game server:
// the assistant order (close friends, friends, strangers; higher levels
// first) with the table's bottom-up rows, a paid stranger refresh, a skip
// into battle without an assistant; a level's clear records, one row each.
#include "HubFixture.h"
#include "NetRecorder.h"
#include "data/model/AssistantData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "engine/Array.h"
#include "screens/hub/HireFriendLayer.h"
#include "screens/hub/RecordLayer.h"
#include "screens/social/RecordSubView.h"
#include "screens/hub/SelectLevelLayer.h"

using namespace engine;
using zr::test::HubTest;

namespace {

AssistantData* assistant(int kind, int level) {
  AssistantData* a = AssistantData::create();
  a->setKind(kind);
  a->setLevel(level);
  return a;
}

TEST(AssistantOrder, KindsThenLevels) {
  struct Case { int kindA, levelA, kindB, levelB; bool aFirst; };
  // Kind decides before level: close friends are kind 1, friends 0, strangers 2, so a level 1
  // close friend goes ahead of a level 30 friend. Level settles only equal kinds. The 7 and 9 rows
  // pin that a kind outside these three sorts after strangers, even at level 50 against level 1.
  const Case cases[] = {
      {1, 1, 0, 30, true},  {0, 1, 2, 30, true},  {2, 30, 1, 1, false}, {0, 20, 0, 10, true},
      {0, 10, 0, 20, false}, {7, 50, 2, 1, false}, {2, 5, 9, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kindA << "/" << c.levelA << " vs " << c.kindB << "/" << c.levelB);
    EXPECT_EQ(sorter_assistant(assistant(c.kindA, c.levelA), assistant(c.kindB, c.levelB)), c.aFirst);
  }
}

class HireAndRecords : public HubTest {
 protected:
  // Opens the level screen on the chapter, level and mode packed into mapId. The model is set
  // first because the screen opens on whatever is current there.
  void onLevel(int mapId) {
    MapData* map = GetGameData()->getMapData();
    map->setCurrentMapBigId(MapData::bigMapIdOf(mapId));
    map->manualSelectLevelId(MapData::levelIdOf(mapId));
    map->setCurrentModeId(MapData::mapModeOf(mapId));
    // Listening before the screen opens: the reply may come while it fades in.
    zr::test::NetRecorder replies({"gamelogic.mapHandler.mapsInfo"});
    level = open<SelectLevelLayer>(kGameStateSelectLevel);
    until([&] { return replies.count("gamelogic.mapHandler.mapsInfo") > 0; });
    frames(2);
    int mode = MapData::mapModeOf(mapId);
    // The current mode may differ from the requested one once the screen has opened and the reply
    // is in, so the mode is chosen again through its button.
    if (mode != map->getCurrentModeId()) tap(level, "difficult" + std::to_string(mode) + "_btn");
    frames(2);
  }
  HireFriendLayer* hire() {
    game->showHireUI(0);
    auto* h = dynamic_cast<HireFriendLayer*>(game->layerByType(kGameStateHireFriend, 0));
    // A missing layer keeps the condition false until the wait runs out; hire() then returns null
    // and the callers' ASSERT_NE stops the test.
    EXPECT_TRUE(until([&] { return h && h->getParent() && h->getAssistants()->count() > 0; }));
    frames(15);
    return h;
  }
  SelectLevelLayer* level = nullptr;
};

TEST_F(HireAndRecords, AssistantsSortedBottomUpAndAStrangerRefresh) {
  onLevel(10102);
  HireFriendLayer* h = hire();
  ASSERT_NE(h, nullptr);
  screenshot("hire");
  Array* list = h->getAssistants();
  for (size_t i = 1; i < list->count(); ++i) {
    auto* a = static_cast<AssistantData*>(list->objectAtIndex(i - 1));
    auto* b = static_cast<AssistantData*>(list->objectAtIndex(i));
    // Asked in reverse, later before earlier, so two neighbours of equal kind and level pass as
    // long as the sorter returns false for a tie.
    EXPECT_FALSE(sorter_assistant(b, a)) << i;
  }
  // Table index 0 is the bottom row: the last sorted assistant.
  unsigned int n = h->numberOfCellsInTableView(h->getTable());
  EXPECT_EQ(h->getRow(0), static_cast<int>(n) - 1);
  EXPECT_EQ(h->getRow(n - 1), 0);
  Size bottom = h->tableCellSizeForIndex(h->getTable(), 0);
  // The bottom row measures 207 among several rows, but 122 when it is the only one.
  EXPECT_EQ(bottom.height, n == 1 ? 107 + 15 : 107 + 100);
  // waitFor() looks only at requests after this mark, so a list request sent while the screen
  // opened cannot satisfy it.
  mark();
  tap(h, "change_button");
  pressOk(dialog());
  ASSERT_TRUE(waitFor("gamelogic.friendHandler.assistantList"));
  std::vector<json_t*> all = session.received();
  json_t* last = all.back();
  EXPECT_TRUE(json_is_true(json_object_get(json_object_get(last, "body"), "useMoney")))
      << json_dumps(last, 0);
  // received() hands over a reference to every request, and last is one of them, so they are
  // released only after its body has been read.
  for (json_t* j : all) json_decref(j);
}

TEST_F(HireAndRecords, SkipStartsTheBattleWithoutAnAssistant) {
  onLevel(10102);
  HireFriendLayer* h = hire();
  ASSERT_NE(h, nullptr);
  // An assistant is chosen first, so the null below shows that skipping cleared the choice.
  GetGameData()->getFriendsData()->setCurrAssistData(static_cast<AssistantData*>(h->getAssistants()->objectAtIndex(0)));
  tap(h, "skip_button");
  // Read straight after the tap with no frames run, while the switch is still pending.
  EXPECT_EQ(game->getNextState(), kGameStateBattle);
  EXPECT_EQ(GetGameData()->getFriendsData()->getCurrAssistData(), nullptr);
}

TEST_F(HireAndRecords, ALevelsRecordsShowOneRowPerRecord) {
  onLevel(30201);
  ASSERT_NE(level, nullptr);
  mark();
  tap(level, "replay_btn");
  auto* records = dynamic_cast<RecordLayer*>(game->layerByType(kGameStateRecord, 0));
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(records->getParent(), level);
  ASSERT_TRUE(waitFor("gamelogic.battleHandler.records"));
  // waitFor() proves only that the server got the request; the rows fill once the reply is back,
  // so the first row's record is polled.
  EXPECT_TRUE(until([&] { return records->getRow(0)->getRecord() != nullptr; }));
  frames(3);
  screenshot("records");
  // The sample stage keeps a first, a cheapest and one recent clear.
  EXPECT_TRUE(find(records, "first_pass_container")->isVisible());
  EXPECT_TRUE(find(records, "lowest_combat_container")->isVisible());
  EXPECT_TRUE(find(records, "recent_pass_container0")->isVisible());
  EXPECT_FALSE(find(records, "recent_pass_container1")->isVisible());
  EXPECT_FALSE(find(records, "recent_pass_container3")->isVisible());
  tap(records, "return_btn");
  EXPECT_EQ(records->getParent(), nullptr);
}

}  // namespace
