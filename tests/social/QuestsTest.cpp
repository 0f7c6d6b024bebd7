// Quests and opening-server activities.
// Cases: which count key wins; which quests a list keeps by platform and
// table; a complete quest showing its goal; progress by check type (maps,
// cards by level, friends, ladder rank); descriptions filled per check type
// and left as written when a key or row is missing; random quests dropping
// out of the counts past score 24; the main quest and the reward pop-up
// state set once; completion pushes; rating and sharing quests; the score
// digit of the opening-server goals; the client's own progress; nothing
// offered once the countdown is out; ordering; pushes for known ids only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Model2Fixture.h"
#include "data/model/CardBagData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/LadderData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "data/model/ModelServices.h"
#include "data/model/OSAActData.h"
#include "data/model/OSAActDatas.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace {

using Quests = Model2Test;

// Builds a quest as the server sends it. The id and state are set after the extra entries, so they
// win if an extra uses the same key.
engine::Dictionary* quest(int id, int state, std::initializer_list<std::pair<const char*, std::string>> extra = {}) {
  engine::Dictionary* d = Model2Test::dict(extra);
  d->setObject(engine::String::create(std::to_string(id)), std::string("questId"));
  d->setObject(engine::String::create(std::to_string(state)), std::string("state"));
  return d;
}

TEST_F(Quests, CountKeyPrecedence) {
  // For this check type the progress is the count that was sent, so the real count and the quest
  // count can be expected to be equal.
  addQuestRow(1, 1, 99);
  struct Case {
    const char* paramsCount;  // null: no "params"
    const char* count;
    const char* winCount;
    int want;
  };
  // Each row removes the strongest key of the row before: "count" inside "params" gives 3, then
  // the outer "count" gives 5, then "winCount" gives 2, and with none of them the count is 0.
  const Case cases[] = {
      {"3", "5", "2", 3}, {nullptr, "5", "2", 5}, {nullptr, nullptr, "2", 2}, {nullptr, nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    engine::Dictionary* d = quest(1, 0);
    if (c.paramsCount) with(d, "params", dict({{"count", c.paramsCount}}));
    if (c.count) with(d, "count", engine::String::create(c.count));
    if (c.winCount) with(d, "winCount", engine::String::create(c.winCount));
    QuestData* q = QuestData::create();
    ASSERT_TRUE(q->parse(d));
    EXPECT_EQ(q->getQuestCount(), c.want);
    EXPECT_EQ(q->getRealCount(), c.want);
  }
  engine::Dictionary* emptyParams = with(quest(1, 0, {{"count", "4"}}), "params", dict({{"mapId", "1"}}));
  QuestData* q = QuestData::create();
  q->parse(emptyParams);
  EXPECT_EQ(q->getQuestCount(), 4);  // params without a count fall through
}

TEST_F(Quests, ListKeepsShowableQuestsWithRows) {
  addQuestRow(1, 1, 2);
  addQuestRow(11, 2, 11);
  addQuestRow(17, 2, 17);
  addQuestRow(31, 2, 31);
  // The reply mixes quests that have rows with 404, which has none, and a string that is not a
  // quest. The last two must disappear on every platform.
  engine::Dictionary* reply = with(dict(), "quests", array({quest(1, 0), quest(11, 0), quest(17, 0), quest(31, 1),
                                                           quest(404, 1), engine::String::create("x")}));
  struct Case {
    int platform;
    std::vector<int> kept;
  };
  // Quest 1 is kept everywhere, 17 and 31 only on platforms 1 and 2, and 11 on none of the four.
  // The list is replaced by each parse: platform 1000 ends with one quest right after platform 2
  // kept three.
  const Case cases[] = {{1, {1, 17, 31}}, {2, {1, 17, 31}}, {1000, {1}}, {0, {1}}};
  for (const Case& c : cases) {
    ModelServices::setLoginPlatformSource([&c] { return c.platform; });
    GetGameData()->getQuestsData()->parse(reply);
    std::vector<int> kept;
    for (const engine::DictElement& e : GetGameData()->getQuestsData()->getQuests()->elements()) {
      kept.push_back(static_cast<int>(e.intKey));
    }
    EXPECT_EQ(kept, c.kept) << c.platform;
  }
  QuestsData* quests = GetGameData()->getQuestsData();
  // completeQuest does not apply the filter that parse uses, so quest 11 can be stored here
  // although the list has just left it out. Having a table row is still required.
  quests->completeQuest(quest(11, 1));  // stored though never shown
  EXPECT_NE(quests->getQuestById(11), nullptr);
  quests->completeQuest(quest(404, 1));  // no row: nothing to measure it by
  EXPECT_EQ(quests->getQuestById(404), nullptr);
}

TEST_F(Quests, ProgressByCheckType) {
  // Big map 1, mode 1, levels 1 to 3, and a mode-2 map.
  for (int mapId : {10101, 10102, 10103, 20101}) addMapRow(mapId, "m" + std::to_string(mapId));
  GameData* g = GetGameData();
  g->getMapData()->reset();
  // Complete and closed levels both count as done. 10102 is not touched after the reset and stays
  // undone, which makes the gap that the map quests below have to notice.
  g->getMapData()->getLevelDetailData(10101)->setState(kLevelStateComplete);
  g->getMapData()->getLevelDetailData(10103)->setState(kLevelStateClosed);
  // With a single map named, the quest counts the done levels up to that map: 10101 and 10103 but
  // not 10102, which makes 2. With several maps named, as in quest 2, each is looked at by itself
  // and only 10101 counts.
  addQuestRow(1, 1, 1, "", {10103});
  addQuestRow(2, 1, 1, "", {10101, 10102, 20101});
  addQuestRow(3, 1, 1, "", {20101});
  // The lowest level that counts is the second parameter, 5. Of the cards at levels 3, 6 and 9 two
  // reach it.
  addQuestRow(4, 1, 12, "", {}, 5);
  addQuestRow(5, 1, 4, "", {3});
  addQuestRow(6, 1, 18, "", {});
  // Player level against a goal of 30. While the quest is open it shows the level, 12; in state 1
  // it shows the goal, so a finished quest never looks short of it.
  addQuestRow(7, 1, 2, "", {30});
  addCardRow(10001, 1);
  for (int uid : {1, 2, 3}) {
    g->getCardBagData()->addCard(wireCard(uid, 10001, uid * 3));  // levels 3, 6, 9
  }
  FriendData* f = FriendData::create();
  f->setUserId(9);
  f->setType(kFriendTypeFriend);
  // The friend is put straight into the map under its user id, because this quest only needs one
  // entry of the friend type to count.
  g->getFriendsData()->getFriends()->setObject(f, intptr_t{9});
  g->getLadderData()->setMyRank(321);
  g->getPlayerData()->setLevel(12);
  struct Case {
    int questId;
    int state;
    int want;
  };
  // Quest 3 names a map of another mode, whose levels are not consulted: state 0 gives 0 and state
  // 2 gives 1.
  const Case cases[] = {
      {1, 0, 2},   // levels 1 and 3 of the big map up to level 3
      {2, 0, 1},   // each named map once
      {3, 0, 0},   // another mode: the state decides
      {3, 2, 1},
      {4, 0, 2},   // cards of level 5 and up
      {5, 0, 1},   {6, 0, 321},
      {7, 0, 12},  {7, 1, 30},  // complete: the goal, not the level
  };
  for (const Case& c : cases) {
    QuestData* q = QuestData::create();
    q->parse(quest(c.questId, c.state));
    EXPECT_EQ(q->getRealCount(), c.want) << c.questId << "/" << c.state;
  }
}

TEST_F(Quests, DescriptionsFilledPerCheckType) {
  setTexts({{"PembaFriend", "Pemba friends"}, {"CloseFriend", "close friends"}, {"PEMBA", "Pemba"},
            {"Cards_Class_Archer", "archers"}});
  addMapRow(10102, "Forest");
  // The fourth argument is the evolution group. Type 43 finds the card through it, so
  // "cardEvoGroupId" 44 yields the name Knight.
  addCardRow(10001, 3, 0, 44, "Knight");
  addQuestRow(4, 1, 4, "Make %s");
  addQuestRow(17, 1, 17, "Share on %s!");
  addQuestRow(41, 1, 41, "Clear %s");
  addQuestRow(43, 1, 43, "Use %s in %s");
  addQuestRow(44, 1, 44, "Use %s in %s");
  addQuestRow(50, 1, 50, "Plain %s");
  addQuestRow(60, 1, 4, "No placeholder");
  struct Case {
    int platform;
    engine::Dictionary* data;
    const char* desc;
  };
  // The words come from the platform for types 4 and 17, and from "params" for types 41, 43 and
  // 44. A text with two placeholders is filled completely or not at all: group 45 has no card, so
  // the known map Forest is not filled in either. Class 9 is different, as it has a fallback word,
  // Other. Type 50 has no words to offer, so its placeholder stays.
  const Case cases[] = {
      {1, quest(4, 0), "Make Pemba friends"},
      {1000, quest(4, 0), "Make close friends"},
      {1, quest(17, 0), "Share on Pemba!"},
      {0, quest(17, 0), "Share on !"},
      {0, with(quest(41, 0), "params", dict({{"mapId", "10102"}})), "Clear Forest"},
      {0, with(quest(41, 0), "params", dict({{"mapId", "999"}})), "Clear %s"},
      {0, quest(41, 0), "Clear %s"},
      {0, with(quest(43, 0), "params", dict({{"mapId", "10102"}, {"cardEvoGroupId", "44"}})), "Use Knight in Forest"},
      {0, with(quest(43, 0), "params", dict({{"mapId", "10102"}, {"cardEvoGroupId", "45"}})), "Use %s in %s"},
      {0, with(quest(44, 0), "params", dict({{"mapId", "10102"}, {"cardClass", "3"}})), "Use archers in Forest"},
      {0, with(quest(44, 0), "params", dict({{"mapId", "10102"}, {"cardClass", "9"}})), "Use Other in Forest"},
      {0, with(quest(44, 0), "params", dict({{"cardClass", "3"}})), "Use %s in %s"},
      {0, quest(50, 0), "Plain %s"},
      {0, quest(60, 0), "No placeholder"},  // a text that takes no word stays as written
  };
  for (const Case& c : cases) {
    ModelServices::setLoginPlatformSource([&c] { return c.platform; });
    QuestData* q = QuestData::create();
    q->parse(c.data);
    EXPECT_EQ(q->getDesc(), c.desc);
  }
  QuestData* unknown = QuestData::create();
  // Without a table row parse reports failure, and the description must still be readable, as
  // empty text.
  EXPECT_FALSE(unknown->parse(quest(404, 0)));
  EXPECT_EQ(unknown->getDesc(), "");
}

TEST_F(Quests, RandomQuestsStopCountingPastScore24) {
  addQuestRow(1, 1, 2, "", {}, 0, true);
  addQuestRow(2, 3, 99);
  addQuestRow(3, 3, 99);
  // Quests 1 and 2 are complete and 3 is not; 2 and 3 are of type 3, the random kind. At score 24
  // both complete quests count, and at 25 only quest 1 is left.
  engine::Dictionary* reply = with(dict(), "quests", array({quest(1, 1), quest(2, 1), quest(3, 0)}));
  struct Case {
    int score;
    int all;
    int random;
  };
  for (const Case& c : {Case{24, 2, 1}, Case{25, 1, 0}}) {
    // The same reply is reused, and setting "random" again replaces the earlier score.
    with(reply, "random", dict({{"score", std::to_string(c.score)}, {"refreshFreeCount", "2"}, {"refreshCount", "1"}}));
    GetGameData()->getQuestsData()->parse(reply);
    EXPECT_EQ(GetGameData()->getQuestsData()->getCompleteQuestNum(), c.all) << c.score;
    EXPECT_EQ(GetGameData()->getQuestsData()->getCompleteQuestNumByType(3), c.random) << c.score;
    EXPECT_EQ(GetGameData()->getQuestsData()->getCompleteQuestNumByType(1), 1);
  }
  EXPECT_TRUE(GetGameData()->getQuestsData()->canFreeRefresh());
  // A reply without "quests" empties the list instead of keeping the previous one.
  GetGameData()->getQuestsData()->parse(with(dict(), "random", dict()));
  EXPECT_EQ(GetGameData()->getQuestsData()->getScore(), 0);  // absent counters read 0
  EXPECT_EQ(GetGameData()->getQuestsData()->getQuests()->count(), 0u);
}

TEST_F(Quests, MainQuestAndRewardPopupState) {
  addQuestRow(1, 1, 2, "", {}, 0, true);
  addQuestRow(2, 1, 2, "", {}, 0, true);
  addQuestRow(3, 1, 2);
  GameData* g = GetGameData();
  // Quest 3 comes first and is complete but is not marked for the town, and quest 1 is already in
  // state 2. That leaves quest 2 as the main quest, whatever the order of arrival.
  g->getQuestsData()->parse(with(dict(), "quests", array({quest(3, 1), quest(1, 2), quest(2, 1)})));
  ASSERT_NE(g->getQuestsData()->getCurMainQuest(), nullptr);
  EXPECT_EQ(g->getQuestsData()->getCurMainQuest()->getQuestId(), 2);
  // State 1 comes from a list whose main quest is complete. The same quest in state 0 gives 2, but
  // only after a reset, because the value is not decided again while it is set.
  EXPECT_EQ(g->getForeverHideRewardPopupState(), 1);
  g->getQuestsData()->parse(with(dict(), "quests", array({quest(2, 0)})));
  EXPECT_EQ(g->getForeverHideRewardPopupState(), 1);  // set once per login
  g->reset();
  g->getQuestsData()->parse(with(dict(), "quests", array({quest(2, 0)})));
  EXPECT_EQ(g->getForeverHideRewardPopupState(), 2);
}

TEST_F(Quests, RatingAndSharingQuestsFinishFirstMatch) {
  addQuestRow(9, 1, 9);
  addQuestRow(10, 1, 9);
  addQuestRow(31, 1, 31);
  // Set before the parse because the sharing quest, 31, is kept only on platforms such as 2; on
  // platform 0 it would be dropped and there would be nothing to finish.
  ModelServices::setLoginPlatformSource([] { return 2; });
  QuestsData* quests = GetGameData()->getQuestsData();
  quests->parse(with(dict(), "quests", array({quest(9, 0), quest(10, 0), quest(31, 0)})));
  // Two open quests have the rating check type, and one call completes just the first of them, 9.
  // Quest 10 stays open.
  quests->finishAppRateQuest();
  quests->finishSNSShareQuest();
  EXPECT_TRUE(quests->getQuestById(9)->isComplete());
  EXPECT_FALSE(quests->getQuestById(10)->isComplete());
  EXPECT_TRUE(quests->getQuestById(31)->isComplete());
  EXPECT_EQ(quests->getQuestById(31)->getRealCount(), 1);
}

// Runs the shared set-up and then adds eight activities of five types: two measured by VIP level,
// three score goals, one by player level and two whose progress the server sends. The cases rely
// on that total of 8.
class OpeningServer : public Model2Test {
 protected:
  void SetUp() override {
    Model2Test::SetUp();
    for (int id : {1001, 1002}) addOpenServerActRow(id, 1);
    for (int id : {1003, 1005, 1009}) addOpenServerActRow(id, 2);
    addOpenServerActRow(1010, 3);
    addOpenServerActRow(1011, 4);
    addOpenServerActRow(1012, 5);
    // The records are built from the table, and the shared set-up reset the game data while the
    // table was still empty. This second reset makes one record for each row just added.
    acts()->reset();
    GetGameData()->getVipData()->setVipLv(4);
    GetGameData()->getPlayerData()->setLevel(33);
  }
  static OSAActDatas* acts() { return GetGameData()->getOpenServerActs(); }
  // Looks the record up anew on each call, which matters because a push replaces the object. The
  // result is null for an id without a record, so cases dereference it only for ids in the table.
  static OSAActData* act(int id) { return static_cast<OSAActData*>(acts()->getDatas()->objectForKey(intptr_t{id})); }
  static engine::Dictionary* entry(int id, int state, std::initializer_list<std::pair<const char*, std::string>> extra = {}) {
    engine::Dictionary* d = dict(extra);
    with(d, "actId", engine::String::create(std::to_string(id)));
    return with(d, "state", engine::String::create(std::to_string(state)));
  }
  static std::vector<int> ids(const engine::Array* list) {
    std::vector<int> out;
    for (engine::Ref* a : *list) out.push_back(static_cast<OSAActData*>(a)->getActId());
    return out;
  }
};

TEST_F(OpeningServer, ListFillsProgressAndScoreDigit) {
  engine::Dictionary* reply = dict({{"cd", "500"}});
  // 1003 is the only score goal reached, and its last digit, 3, becomes the progress of every
  // score goal, including 1009, which the reply does not mention. The entry for 7777 and the one
  // without an id are skipped.
  with(reply, "acts", array({entry(1003, 1), entry(1005, 0), entry(1011, 0, {{"star", "17"}}),
                             entry(1012, 1, {{"count", "6"}}), entry(7777, 1), dict({{"state", "1"}})}));
  EXPECT_TRUE(acts()->getIsJustInit());
  acts()->parse(reply);
  EXPECT_FALSE(acts()->getIsJustInit());
  EXPECT_DOUBLE_EQ(acts()->getCd(), 500);
  EXPECT_EQ(act(1003)->getCurrentVal(), 3);  // only reached score goals count: 1003, not 1005
  EXPECT_EQ(act(1005)->getCurrentVal(), 3);
  EXPECT_EQ(act(1009)->getCurrentVal(), 3);
  EXPECT_EQ(act(1001)->getCurrentVal(), 4);   // VIP level
  EXPECT_EQ(act(1010)->getCurrentVal(), 33);  // player level
  EXPECT_EQ(act(1011)->getCurrentVal(), 17);
  EXPECT_EQ(act(1012)->getCurrentVal(), 6);
  EXPECT_EQ(acts()->getDatas()->count(), 8u);  // 7777 has no record

  EXPECT_EQ(acts()->getCompleteDataNumByType(2), 1);
  // 1003 and 1012 are both complete, but 1003 is a score goal, so the total counts 1012 alone.
  EXPECT_EQ(acts()->getCompleteDataNum(), 1);  // score goals left out
  // A reply without "cd" sets the countdown to 0; the earlier 500 is not carried over.
  acts()->parse(dict());
  EXPECT_DOUBLE_EQ(acts()->getCd(), 0);
}

TEST_F(OpeningServer, OfferedOnlyWhileTheCountdownRuns) {
  engine::Dictionary* reply = dict({{"cd", "10"}});
  // States 0, 1 and 2 across two types. Activities in state 1 are listed before those in state 0,
  // so 1002 precedes 1001 although it has the higher id, and 1003, in state 2, is not offered at
  // all.
  with(reply, "acts", array({entry(1001, 0), entry(1002, 1), entry(1003, 2), entry(1005, 1), entry(1009, 0)}));
  acts()->parse(reply);
  EXPECT_EQ(ids(acts()->getDataByType(1)), (std::vector<int>{1002, 1001}));
  EXPECT_EQ(ids(acts()->getDataByType(2)), (std::vector<int>{1005, 1009}));
  EXPECT_EQ(acts()->getCompleteDataNumByType(1), 1);

  // The countdown runs down through the game data's own update. Ten elapsed from ten lands exactly
  // on 0, which already counts as over: the lists are empty and the complete activity 1002 is no
  // longer counted.
  GetGameData()->updateData(10);
  EXPECT_DOUBLE_EQ(acts()->getCd(), 0);
  EXPECT_TRUE(acts()->getDataByType(1)->empty());
  EXPECT_EQ(acts()->getCompleteDataNumByType(1), 0);
  EXPECT_EQ(acts()->getCompleteDataNum(), 0);
}

TEST_F(OpeningServer, PushReplacesKnownActivityOnly) {
  // Kept only to compare addresses. The push puts a new object in the record's place, so this
  // pointer must not be read through afterwards.
  OSAActData* before = act(1011);
  acts()->parseOne(entry(1011, 1, {{"star", "30"}}));
  ASSERT_NE(act(1011), before);
  EXPECT_EQ(act(1011)->getState(), 1);
  EXPECT_EQ(act(1011)->getCurrentVal(), 30);
  // The push does not carry a type, so the new record has to take its 4 from the table row.
  EXPECT_EQ(act(1011)->getActType(), 4);
  // An id without a record and a null push both leave the set as it is, and neither adds an entry.
  acts()->parseOne(entry(4242, 1));
  acts()->parseOne(nullptr);
  EXPECT_EQ(acts()->getDatas()->count(), 8u);

  acts()->getDatas()->removeAllObjects();
  acts()->parse(nullptr);  // no records yet: rebuilt from the table
  EXPECT_EQ(acts()->getDatas()->count(), 8u);
  // The rebuilt set counts as just initialised again, the same state as before a first reply.
  EXPECT_TRUE(acts()->getIsJustInit());
}

}  // namespace
