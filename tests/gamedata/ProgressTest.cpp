// Campaign, activity and tower progress.
// Cases: after reset only the first level is open and big map 1 holds 0
// stars; the open stars count the big maps the server lists before their
// level lists arrive; a big-map list that lost a key keeps the maps below
// its highest open; a level list with its first level open opens its big
// map when no big-map list came, and counts the stars no big-map list gave; the level-info reply locks the big map's levels then sets the sent
// states, files nothing from another big map or mode, and without "groupId"
// stores only the star reward; stars per level over the modes; the nearest
// open level and the first open map; hand-picked level and the last map; plays
// bought; activity countdowns, always-open boundary, the countdown text and
// plays over the highest levels; tower offsets and resets; the promote-quest
// walk, including a chain that loops.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ModelFixture.h"
#include "app/util/LocalizationUtil.h"
#include "data/config/LevelStarConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/model/CardData.h"
#include "data/model/ActivityData.h"
#include "data/model/ActivityDetailData.h"
#include "data/model/ActivityDummyData.h"
#include "data/model/ActivityLevelDetailData.h"
#include "data/model/ActivityList.h"
#include "data/model/GameData.h"
#include "data/model/InfiRankData.h"
#include "data/model/InfiTopHistoryData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/String.h"

namespace {

// Big maps 1 and 2 with three levels in each mode; big map 1 level 2 opens
// with a story battle.
class Campaign : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    for (int mode = 1; mode <= 3; ++mode) {
      for (int big = 1; big <= 2; ++big) {
        for (int level = 1; level <= 3; ++level) addMapRow(MapData::makeMapId(mode, big, level));
      }
    }
    addMapRow(40101);  // an activity map: mode 4 is no campaign level
    GetMapInfoConfig()->getDatByID(10102)->setStoryEnemyId(5);
    map()->reset();
  }
  static MapData* map() { return GetGameData()->getMapData(); }
  static engine::Dictionary* levelInfo(int groupId, std::initializer_list<std::pair<int, int>> states) {
    engine::Dictionary* info = engine::Dictionary::create();
    for (const auto& s : states) info->setObject(dict({{"state", std::to_string(s.second)}}), std::to_string(s.first));
    engine::Dictionary* reply = engine::Dictionary::create();
    reply->setObject(info, std::string("info"));
    if (groupId >= 0) reply->setObject(engine::String::create(std::to_string(groupId)), std::string("groupId"));
    reply->setObject(dict({{"star", "9"}, {"isRewarded", "1"}}), std::string("starReward"));
    return reply;
  }
};

TEST_F(Campaign, ResetOpensOnlyTheFirstLevel) {
  int open = 0;
  for (int mode = 1; mode <= 3; ++mode) {
    for (int big = 1; big <= 2; ++big) {
      for (int level = 1; level <= 3; ++level) {
        LevelData* data = map()->getLevelDetailData(MapData::makeMapId(mode, big, level));
        ASSERT_NE(data, nullptr);
        open += data->isLevelEnable() ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(open, 1);
  EXPECT_TRUE(map()->getLevelDetailData(10101)->isLevelEnable());
  EXPECT_EQ(map()->getCurrentMapId(), 10101);
  EXPECT_EQ(map()->getBigMapData()->count(), 1u);
  EXPECT_EQ(static_cast<engine::Integer*>(map()->getBigMapData()->objectForKey(static_cast<intptr_t>(1)))->getValue(), 0);
  EXPECT_EQ(map()->getTotalStars(), 18);
  EXPECT_EQ(map()->getLevelNum(1), 3);
  EXPECT_EQ(map()->getLevelNum(14), 0);
  EXPECT_EQ(map()->getLevelDetailData(40101), nullptr);
  EXPECT_EQ(map()->getLevelDetailData(10104), nullptr);
  EXPECT_TRUE(map()->getLevelDetailData(10102)->isStoryMode());
  EXPECT_EQ(map()->getTotalOpenStar(), 9);
}

TEST_F(Campaign, OpenStarsCountListedBigMapsBeforeTheirLevels) {
  map()->parseBigMapData(dict({{"1", "9"}, {"2", "4"}}));
  EXPECT_EQ(map()->getTotalGainedStar(), 13);
  EXPECT_EQ(map()->getTotalOpenStar(), 18);
  // The list names big map 1 only: big map 2's open level alone opens it.
  map()->parseBigMapData(dict({{"1", "9"}}));
  EXPECT_EQ(map()->getTotalOpenStar(), 9);
  map()->openMap(10201);
  EXPECT_EQ(map()->getTotalOpenStar(), 18);
}

// A big-map list that lost a key on the way: every big map below the highest
// one named, the first, and one whose first level is open stay open with the
// stars held before (else their cleared levels); a whole list is taken as it
// stands.
struct BigMapListCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> list;  // big map key -> stars
  bool whole;
  std::vector<std::pair<int, int>> open;  // big map -> stars, in id order
  int levelOpen = 0;                      // a level the level lists showed open
};

class BigMapList : public Campaign, public ::testing::WithParamInterface<BigMapListCase> {};

TEST_P(BigMapList, OpenMapsRunFromTheFirstWithoutAGap) {
  const BigMapListCase& c = GetParam();
  ASSERT_TRUE(map()->parseBigMapData(dict({{"1", "9"}, {"2", "4"}, {"3", "1"}})));
  if (c.levelOpen) map()->openMap(c.levelOpen);
  engine::Dictionary* list = engine::Dictionary::create();
  for (const auto& e : c.list) list->setObject(engine::String::create(e.second), e.first);
  EXPECT_EQ(map()->parseBigMapData(list), c.whole);
  std::vector<std::pair<int, int>> open;
  for (int big = 1; big <= MapData::kBigMapCount; ++big) {
    if (engine::Ref* stars = map()->getBigMapData()->objectForKey(static_cast<intptr_t>(big)))
      open.emplace_back(big, static_cast<engine::Integer*>(stars)->getValue());
  }
  EXPECT_EQ(open, c.open);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BigMapList,
    ::testing::Values(BigMapListCase{"Whole", {{"1", "9"}, {"2", "5"}}, true, {{1, 9}, {2, 5}}},
                      BigMapListCase{"MiddleLost", {{"1", "9"}, {"3", "2"}}, false, {{1, 9}, {2, 4}, {3, 2}}},
                      BigMapListCase{"FirstLost", {{"2", "5"}}, false, {{1, 9}, {2, 5}}},
                      BigMapListCase{"Empty", {}, false, {{1, 9}}},
                      BigMapListCase{"NeverHeldBefore", {{"1", "9"}, {"5", "1"}}, false,
                                     {{1, 9}, {2, 4}, {3, 1}, {4, 0}, {5, 1}}},
                      BigMapListCase{"KeysNotBigMaps", {{"1", "9"}, {"x", "3"}, {"40", "3"}}, true, {{1, 9}}},
                      BigMapListCase{"LastLostWithItsFirstLevelOpen", {{"1", "9"}}, false, {{1, 9}, {2, 4}}, 10201}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Campaign, ALostBigMapNeverListedCountsItsClearedLevels) {
  map()->completeMap(10201);
  map()->completeMap(20202);
  EXPECT_FALSE(map()->parseBigMapData(dict({{"1", "9"}, {"3", "0"}})));
  EXPECT_EQ(static_cast<engine::Integer*>(map()->getBigMapData()->objectForKey(static_cast<intptr_t>(2)))->getValue(), 2);
}

// Without any big-map list (every one lost on the way) a level list that
// shows its first level open opens its big map, with its cleared levels'
// stars; one with that level locked leaves it closed.
TEST_F(Campaign, ALevelListWithItsFirstLevelOpenOpensItsBigMap) {
  auto bigMaps = [&] {
    std::vector<std::pair<int, int>> open;
    for (int big = 1; big <= MapData::kBigMapCount; ++big) {
      if (engine::Ref* stars = map()->getBigMapData()->objectForKey(static_cast<intptr_t>(big)))
        open.emplace_back(big, static_cast<engine::Integer*>(stars)->getValue());
    }
    return open;
  };
  map()->parseDetailMapData(levelInfo(2, {{10202, 1}}));
  EXPECT_EQ(bigMaps(), (std::vector<std::pair<int, int>>{{1, 0}}));
  map()->parseDetailMapData(levelInfo(2, {{10201, 2}, {10202, 1}}));
  ASSERT_GT(map()->getGainedStar(2), 0);
  EXPECT_EQ(bigMaps(), (std::vector<std::pair<int, int>>{{1, 0}, {2, map()->getGainedStar(2)}}));
  // A list that arrives whole later is taken as it stands.
  EXPECT_TRUE(map()->parseBigMapData(dict({{"1", "9"}, {"2", "5"}})));
  EXPECT_EQ(bigMaps(), (std::vector<std::pair<int, int>>{{1, 9}, {2, 5}}));
}

// Big map 1's stars when its level list arrives: with no big-map list yet, or
// only one that lost big map 1, its starting 0 gives way to the cleared levels
// the list shows; a figure a big-map list gave stands.
TEST_F(Campaign, LevelListCountsTheStarsNoBigMapListGave) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::pair<std::string, std::string>>> lists;  // big-map lists before, in order
    int stars;
  };
  const Case cases[] = {
      {"no big-map list", {}, 2},
      {"the list lost big map 1", {{{"2", "4"}}}, 2},
      {"the list gave it", {{{"1", "9"}}}, 9},
      {"a later list lost it", {{{"1", "9"}}, {{"2", "4"}}}, 9},
  };
  for (const Case& c : cases) {
    map()->reset();
    for (const auto& list : c.lists) {
      engine::Dictionary* d = engine::Dictionary::create();
      for (const auto& e : list) d->setObject(engine::String::create(e.second), e.first);
      map()->parseBigMapData(d);
    }
    map()->parseDetailMapData(levelInfo(1, {{10101, 2}, {10102, 3}, {10103, 1}}));
    auto* stars = dynamic_cast<engine::Integer*>(map()->getBigMapData()->objectForKey(static_cast<intptr_t>(1)));
    ASSERT_NE(stars, nullptr) << c.name;
    EXPECT_EQ(stars->getValue(), c.stars) << c.name;
  }
}

TEST_F(Campaign, LevelInfoReplyLocksThenSetsStates) {
  map()->openMap(10201);
  map()->parseDetailMapData(levelInfo(1, {{10102, 2}, {20102, 2}, {30101, 3}, {10104, 1}, {10201, 1}, {40101, 1}}));
  EXPECT_EQ(map()->getLevelDetailData(10101)->getState(), kLevelStateLocked);  // not sent: locked again
  EXPECT_EQ(map()->getLevelDetailData(10102)->getState(), kLevelStateComplete);
  EXPECT_EQ(map()->getLevelDetailData(10102)->getMapId(), 10102);
  EXPECT_FALSE(map()->getLevelDetailData(10102)->isStoryMode());
  EXPECT_TRUE(map()->getLevelDetailData(30101)->isLevelClose());
  EXPECT_EQ(map()->getLevelDetailData(10201)->getState(), kLevelStateOpen);  // big map 2 untouched
  EXPECT_EQ(map()->getLevelStar(1, 2), 2);
  EXPECT_EQ(map()->getLevelStar(1, 1), 1);
  EXPECT_EQ(map()->getLevelStar(1, 3), 0);
  EXPECT_EQ(map()->getGainedStar(1), 3);
  EXPECT_EQ(map()->getTotalStar(1), 9);
  EXPECT_TRUE(map()->bReward(1));
}

TEST_F(Campaign, ReplyWithoutGroupIdStoresOnlyTheReward) {
  map()->setCurrentMapBigId(2);
  map()->parseDetailMapData(levelInfo(-1, {{10101, 3}}));
  EXPECT_EQ(map()->getLevelDetailData(10101)->getState(), kLevelStateOpen);
  EXPECT_TRUE(map()->bReward(2));
  EXPECT_TRUE(map()->bReward(-1));
  EXPECT_FALSE(map()->bReward(1));
  auto* star = new LevelStarDat();
  star->setid(2 * 10 + 1);
  star->setTargetStar(9);
  GetLevelStarConfig()->addRow(star);
  GetLevelStarConfig()->loadDBFromLocal();
  EXPECT_EQ(map()->getRewardIndex(2), 1);
  EXPECT_EQ(map()->getRewardIndex(1), -1);
}

TEST_F(Campaign, NearestOpenLevelAndFirstOpenMap) {
  map()->openMap(10103);
  map()->tryGoToNearestLevel(10103, 1);
  EXPECT_EQ(map()->getCurrentLevelId(), 3);
  map()->completeMap(10103);
  map()->tryGoToNearestLevel(10103, 1);
  EXPECT_EQ(map()->getCurrentLevelId(), 1);  // 10101 is the nearest open one below
  map()->tryGoToNearestLevel(20103, 1);      // nothing open in mode 2: selection stays
  EXPECT_EQ(map()->getCurrentLevelId(), 1);
  EXPECT_EQ(map()->getCurrentModeId(), 1);

  EXPECT_EQ(map()->getFirstOpenMapId(1), 10101);
  map()->openMap(10102);
  EXPECT_EQ(map()->getLastAvailbleMapId(1), 10102);
  map()->completeMap(10101);
  map()->completeMap(10102);
  EXPECT_EQ(map()->getFirstOpenMapId(1), 10103);  // fallback: mode 1, last level
  map()->getLevelDetailData(20102)->setCanPlayCount(1);
  EXPECT_EQ(map()->getFirstOpenMapId(1), 20102);
  EXPECT_EQ(map()->getLastMapId(1), 30103);
}

TEST_F(Campaign, HandPickedLevelClearedWhenNextIsLocked) {
  map()->manualSelectLevelId(1);  // the current one: nothing
  EXPECT_FALSE(map()->getHasSelectLevel());
  map()->openMap(10103);
  map()->manualSelectLevelId(2);  // 10103 after it is open
  EXPECT_TRUE(map()->getHasSelectLevel());
  map()->manualSelectLevelId(3);  // 10104 does not exist
  EXPECT_FALSE(map()->getHasSelectLevel());
  map()->manualSelectLevelId(2);
  map()->setCurrentMapBigId(1);
  EXPECT_FALSE(map()->getHasSelectLevel());
}

TEST_F(Campaign, BuyingPlays) {
  LevelData* level = map()->getLevelDetailData(10101);
  level->setCanBuyCount(1);
  map()->buyLevelCount(10101);
  map()->buyLevelCount(10101);
  EXPECT_EQ(level->getbuyCount(), 2);
  EXPECT_EQ(level->getCanPlayCount(), 2);
  EXPECT_EQ(level->getCanBuyCount(), 0);
  map()->buyLevelCount(19999);
}

TEST_F(ModelTest, ActivityCountdownsAndOpening) {
  ActivityList* acts = GetGameData()->getActivities();
  engine::Array* list = engine::Array::create();
  list->addObject(dict({{"actId", "1"}, {"openCD", "5"}, {"closeCD", "8"}, {"canPlay", "1"}}));
  engine::Dictionary* second = dict({{"actId", "2"}, {"closeCD", std::to_string(100 * 86400)}});
  second->setObject(engine::Bool::create(true), std::string("canPlay"));
  list->addObject(second);
  acts->parse(list);
  ActivityData* first = acts->getActById(1);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(acts->isActOpen(1));
  GetGameData()->updateData(3);
  EXPECT_FALSE(acts->isActOpen(1));
  GetGameData()->updateData(2);
  EXPECT_TRUE(acts->isActOpen(1));
  EXPECT_DOUBLE_EQ(first->getOpenCD(), 0);
  EXPECT_DOUBLE_EQ(first->getCloseCD(), 3);
  GetGameData()->updateData(10);
  EXPECT_DOUBLE_EQ(first->getCloseCD(), 0);
  EXPECT_TRUE(first->shouldHideInfo());

  ActivityData* always = acts->getActById(2);
  EXPECT_TRUE(always->getCanPlay());
  EXPECT_FALSE(always->isAlwaysOpen());  // exactly 100 days (minus 15 s)
  always->setCloseCD(101 * 86400);
  EXPECT_TRUE(always->isAlwaysOpen());
  always->setCloseCD(101 * 86400 - 1);
  EXPECT_FALSE(always->isAlwaysOpen());
  EXPECT_FALSE(ActivityDummyData::create(7)->isActivityOpen());
  EXPECT_FALSE(acts->isActOpen(9));
}

TEST_F(ModelTest, ActivityTimerTextCountsTowardTheNextChange) {
  LocalizationUtil::getInstance()->setTable(dict({{"TimeStr", "%dd %dh"}}));
  struct Case {
    bool canPlay;
    double openCD, closeCD;
    const char* want;
  };
  const Case cases[] = {
      {true, 0, 3661, "01:01:01"},          // open: the time to closing
      {true, 5, 3661, "00:00:05"},          // not yet open: the time to opening
      {false, 0, 3661, "00:00:00"},         // never open: opening, already at 0
      {true, 0, 86399.9, "23:59:59"},       // whole seconds only
      {true, 0, 86400, "1d 0h"},            // a day and more: days and hours
      {true, 0, 3 * 86400 + 7200, "3d 2h"},
      {true, 0, 1e12, "24855d 3h"},         // held to the int range
  };
  for (const Case& c : cases) {
    ActivityData* act = ActivityData::create();
    act->setCanPlay(c.canPlay);
    act->setOpenCD(c.openCD);
    act->setCloseCD(c.closeCD);
    EXPECT_EQ(act->getTimerText(), c.want) << c.openCD << " / " << c.closeCD;
  }
  ActivityData* negative = ActivityData::create();
  negative->setOpenCD(-30);
  EXPECT_EQ(negative->getTimerText(), "00:00:00");
  LocalizationUtil::getInstance()->setTable(nullptr);
}

TEST_F(ModelTest, ActivityPlaysOverHighestLevels) {
  engine::Dictionary* detail = dict({{"actId", "3"}});
  engine::Array* maps = engine::Array::create();
  const int levels[][2] = {{40303, 3}, {40301, 1}, {40302, 2}};
  for (const auto& l : levels) {
    maps->addObject(dict({{"mapId", std::to_string(l[0])}, {"canPlayCount", std::to_string(l[1])}, {"canBuyCount", "1"}}));
  }
  detail->setObject(maps, std::string("maps"));
  ActivityList* acts = GetGameData()->getActivities();
  acts->parseDetail(detail);
  auto* d = static_cast<ActivityDetailData*>(acts->getActDetails()->objectForKey(static_cast<intptr_t>(3)));
  ASSERT_NE(d, nullptr);
  const int cases[][2] = {{2, 5}, {1, 3}, {0, 6}, {3, 6}, {9, 6}, {-1, 6}};
  for (const auto& c : cases) EXPECT_EQ(d->getTotalCanPlayCount(c[0]), c[1]) << c[0];
  acts->buyLevelCount(40301);
  auto* level = static_cast<ActivityLevelDetailData*>(d->getActMaps()->objectForKey(static_cast<intptr_t>(40301)));
  EXPECT_EQ(level->getCanPlayCount(), 2);
  EXPECT_EQ(level->getBuyCount(), 1);
  EXPECT_EQ(level->getCanBuyCount(), 0);
}

TEST_F(ModelTest, TowerOffsetsAndRanks) {
  InfinityLevelData* tower = GetGameData()->getInfinityLevelData();
  EXPECT_TRUE(tower->isFirstData());
  engine::Dictionary* reply = engine::Dictionary::create();
  reply->setObject(dict({{"level", "0"}, {"subLevel", "2"}, {"state", "1"}, {"resetCount", "1"}, {"mapId", "50001"}}),
                   std::string("info"));
  reply->setObject(engine::String::create("17"), std::string("rank"));
  tower->parse(reply);
  EXPECT_FALSE(tower->isFirstData());
  EXPECT_EQ(tower->getCurLayer(), 1);
  EXPECT_EQ(tower->getCurLevel(), 2);
  EXPECT_TRUE(tower->isCurLayerFinish());
  EXPECT_EQ(tower->getTodayCanResetCount(), 0);
  EXPECT_EQ(tower->getMyRank(), 17);

  tower->getTopHistoryData()->parse(dict({{"nick", "n"}, {"level", "0"}, {"subLevel", "2"}}));
  EXPECT_EQ(tower->getTopHistoryData()->getLevel(), 1);
  EXPECT_EQ(tower->getTopHistoryData()->getSubLevel(), 3);

  engine::Dictionary* ranks = engine::Dictionary::create();
  for (const char* r : {"3", "1", "2"}) {
    engine::Dictionary* row = dict({{"nick", r}, {"level", "30"}});
    row->setObject(dict({{"level", "4"}, {"subLevel", "0"}}), std::string("infiLevel"));
    row->setObject(wireCard({"5", "10001", "0", "1", "1", "0", "1", "0"}), std::string("leaderCard"));
    ranks->setObject(row, std::string(r));
  }
  tower->parseRanks(ranks);
  ASSERT_EQ(tower->getRanks()->count(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<InfiRankData*>(tower->getRanks()->objectAtIndex(i))->getRank(), i + 1);
  auto* top = static_cast<InfiRankData*>(tower->getRanks()->objectAtIndex(0));
  EXPECT_EQ(top->getInfiLevel(), 5);
  EXPECT_EQ(top->getInfiSubLevel(), 1);
  ASSERT_NE(top->getCard(), nullptr);
  EXPECT_EQ(top->getCard()->getUid(), 5);

  tower->reset();
  EXPECT_TRUE(tower->isFirstData());
  EXPECT_EQ(tower->getRanks()->count(), 0u);
  EXPECT_EQ(tower->getTopHistoryData()->getLevel(), 0);
}

TEST_F(ModelTest, PromoteQuestWalk) {
  InfinityLevelData* tower = GetGameData()->getInfinityLevelData();
  tower->setCurLayer(1);
  EXPECT_TRUE(tower->isPromoteQuestFinish());  // no row for layer 2
  addTowerRow(2, 300);
  addQuestRow(300, 200);
  addQuestRow(200, 100);
  addQuestRow(100, 0);
  EXPECT_TRUE(tower->isPromoteQuestFinish());  // the whole chain left the list
  holdQuest(100, 0);
  EXPECT_FALSE(tower->isPromoteQuestFinish());  // still on an earlier quest
  GetGameData()->getQuestsData()->reset();
  QuestData* own = holdQuest(300, 0);
  EXPECT_FALSE(tower->isPromoteQuestFinish());
  own->complete();
  EXPECT_TRUE(tower->isPromoteQuestFinish());
  GetGameData()->getQuestsData()->reset();
  addTowerRow(3, 999);  // a quest id the table lacks
  tower->setCurLayer(2);
  EXPECT_TRUE(tower->isPromoteQuestFinish());
}

TEST_F(ModelTest, PromoteQuestWalkStopsOnALoop) {
  addTowerRow(2, 300);
  addQuestRow(300, 200);
  addQuestRow(200, 300);  // 300 -> 200 -> 300 -> ...
  InfinityLevelData* tower = GetGameData()->getInfinityLevelData();
  tower->setCurLayer(1);
  EXPECT_TRUE(tower->isPromoteQuestFinish());
  addQuestRow(400, 400);
  addTowerRow(3, 400);
  tower->setCurLayer(2);
  EXPECT_TRUE(tower->isPromoteQuestFinish());
}

}  // namespace
