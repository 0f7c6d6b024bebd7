// Friends, the player's own card, the close-friend ranking and the assistant pools.
// Cases: the free super skill's login and cool-down boundaries; the order in
// which the challenge checks fail; gift, assist and production checks; a
// friend without a type selected by no mask; list replies replacing the lists,
// accepting and deleting; the player's best combat value never lowered; the
// ranking of the 100/80/60 example with the player at 90, ties, and a player
// below everyone; pools topped up to five through an injected shuffle;
// strangers filtered by cool-down, card class and card; excluded classes;
// the friendship points of each kind; removing a used assistant; the
// challenge outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Model2Fixture.h"
#include "data/model/AssistantData.h"
#include "data/model/CardData.h"
#include "data/model/FriendBattleData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/ModelServices.h"
#include "data/model/PlayerData.h"
#include "data/model/UserData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace {

// Fetched anew on each call, but it is one shared model: what a test parses or sets stays there
// for its later lines, so a test that loops over cases must reset it.
FriendsData* friends() { return GetGameData()->getFriendsData(); }

// Tests fill the model in two ways. hold() puts a finished record straight into the friend list,
// while friendEntry() builds a server reply that has to go through the parser.
class Friends : public Model2Test {
 protected:
  // A friend held in the friend list.
  FriendData* hold(int userId, int type, int level = 20, int combat = 0) {
    FriendData* f = FriendData::create();
    f->setUserId(userId);
    f->setType(type);
    f->setLevel(level);
    f->setHighestCombatValue(combat);
    // The key must be the user id in its integer form, since getFriendById() looks records up by
    // it.
    friends()->getFriends()->setObject(f, static_cast<intptr_t>(userId));
    return f;
  }
  // Builds one friend as the server sends it, with numbers as strings. The fixed assistCD of 7200
  // is above the 3600 limit of canAssist(), so a parsed friend may assist unless a test lowers the
  // value. The card's id is ten times the user id, which keeps cards of different friends apart.
  engine::Dictionary* friendEntry(int userId, int type, int cardType = 10001, int level = 20) {
    engine::Dictionary* d = dict({{"userId", std::to_string(userId)}, {"type", std::to_string(type)},
                                  {"level", std::to_string(level)}, {"nick", "n" + std::to_string(userId)},
                                  {"assistCD", "7200"}});
    return with(d, "leaderCard", wireCard(userId * 10, cardType));
  }
};

TEST_F(Friends, FreeSuperSkillBoundaries) {
  struct Case {
    int type;
    double lastLogin;
    double freeSuper;
    bool can;
  };
  // Each limit is tried on both sides. The last login may lie 0 to 259200 seconds back, which is
  // three days, and a negative value is refused. The free skill needs at least 86400 seconds, so
  // 86399 fails. An ordinary friend fails even with both times in range.
  const Case cases[] = {
      {kFriendTypeCloseFriend, 259200, 86400, true},  {kFriendTypeCloseFriend, 259201, 86400, false},
      {kFriendTypeCloseFriend, 0, 86400, true},       {kFriendTypeCloseFriend, -1, 86400, false},
      {kFriendTypeCloseFriend, 100, 86399, false},    {kFriendTypeFriend, 100, 90000, false},
  };
  for (const Case& c : cases) {
    FriendData* f = FriendData::create();
    f->setType(c.type);
    f->setLastLoginCD(c.lastLogin);
    f->setFreeSuperCD(c.freeSuper);
    EXPECT_EQ(f->canUseFreeSuper(), c.can) << c.type << " " << c.lastLogin << " " << c.freeSuper;
  }
}

TEST_F(Friends, ChallengeChecksFailInOrder) {
  struct Case {
    int playerLevel;
    int friendLevel;
    double challengeCD;
    bool loggedIn;
    int error;
  };
  // Every row but the last breaks several checks or just one, and the code returned must belong to
  // the earliest. In the second row both the friend's level and the cool-down of 0 fail, and 2 is
  // reported rather than 3.
  const Case cases[] = {
      {11, 11, 0, false, 1},        // locked player first, whatever else fails
      {12, 11, 0, false, 2},        // then the friend's level, even with a fresh challenge
      {12, 12, 21599, false, 3},    // then the six-hour cool-down
      {12, 12, 21600, false, 4},    // then today's login
      {12, 12, 21600, true, 0},
  };
  for (const Case& c : cases) {
    // The player's level comes from the shared game data, not from the friend record, so it has to
    // be set for each row.
    GetGameData()->getPlayerData()->setLevel(c.playerLevel);
    FriendData* f = FriendData::create();
    f->setLevel(c.friendLevel);
    f->setChallengeCD(c.challengeCD);
    f->setHasLoginedToday(c.loggedIn);
    EXPECT_EQ(f->getChallengeCheckError(), c.error) << c.playerLevel << "/" << c.friendLevel << "/" << c.challengeCD;
    // The yes-or-no answer must agree with the code: only error 0 allows the challenge.
    EXPECT_EQ(f->canChallenge(), c.error == 0);
  }
}

TEST_F(Friends, GiftAssistAndProductionChecks) {
  FriendData* f = FriendData::create();
  // Types 0 and 1 stand for records that are not friends yet, and strength can't be sent to them.
  for (int type : {0, 1, 2, 7}) {
    f->setType(type);
    EXPECT_EQ(f->canSendStrength(), type == kFriendTypeFriend || type == kFriendTypeCloseFriend) << type;
  }
  // The loop leaves type 7 on the record, so from here the refusal is due to the sent flag alone.
  f->setHasSentStrength(true);
  EXPECT_FALSE(f->canSendStrength());
  f->setRecvStrength(1);
  EXPECT_TRUE(f->canRecvStrength());
  // One strength is still waiting, yet the received flag alone is enough to refuse it.
  f->setHasRecvStrength(true);
  EXPECT_FALSE(f->canRecvStrength());
  // This limit is strict: exactly 3600 is still too early and 3600.5 is enough. The challenge
  // cool-down differs, as it accepts its limit of 21600 itself.
  f->setAssistCD(3600);
  EXPECT_FALSE(f->canAssist());
  f->setAssistCD(3600.5);
  EXPECT_TRUE(f->canAssist());

  FriendMineData* mine = friends()->getFriendMineData();
  // 30000 is well past the six-hour limit, so only the player's level can fail in the next two
  // checks.
  mine->setGainProduceMoneyCD(30000);
  GetGameData()->getPlayerData()->setLevel(11);
  EXPECT_EQ(mine->getGainProduceMoneyCheckError(), 1);
  GetGameData()->getPlayerData()->setLevel(12);
  EXPECT_EQ(mine->getGainProduceMoneyCheckError(), 0);
  // One second short of 21600. The codes follow those of the challenge, with 1 for a locked player
  // and 3 for the cool-down.
  mine->setGainProduceMoneyCD(21599);
  EXPECT_EQ(mine->getGainProduceMoneyCheckError(), 3);
  EXPECT_FALSE(mine->canGainProduceMoney());
}

TEST_F(Friends, ListRepliesAndMasks) {
  // Has neither a type nor a card. The parser must keep it rather than refuse the record.
  engine::Dictionary* untyped = dict({{"userId", "3"}, {"level", "50"}});
  // Four entries go in and three come out, because the bare string is no dictionary and is
  // skipped.
  friends()->parseFriendsData(array({friendEntry(1, 2, 10001, 10), friendEntry(2, 7, 10001, 30), untyped,
                                     engine::String::create("stray")}));
  // Requests go to a list of their own, so the friend count below stays at 3.
  friends()->parseTempFriendsData(array({friendEntry(5, 0, 10001, 40)}));
  ASSERT_EQ(friends()->getFriends()->count(), 3u);
  // A missing type reads as 1, which keeps the record out of the real friends although its level
  // of 50 is the highest.
  EXPECT_EQ(friends()->getFriendById(3)->getType(), 1);
  EXPECT_EQ(friends()->getFriendById(3)->getCard(), nullptr);

  auto ids = [](engine::Array* list) {
    std::vector<int> out;
    for (engine::Ref* f : *list) out.push_back(static_cast<FriendData*>(f)->getUserId());
    return out;
  };
  EXPECT_EQ(ids(friends()->getRealFriends()), (std::vector<int>{2, 1}));  // by level, highest first
  // Narrower than getRealFriends(): that one lists two records here, while this count is 1.
  EXPECT_EQ(friends()->getFriendsNum(), 1);
  // Bit n of the mask selects type n. 0x85 is 1 + 4 + 128, so types 0, 2 and 7. Requests and held
  // friends are merged before sorting, which gives levels 40, 30 and 10.
  EXPECT_EQ(ids(friends()->getSortedDataByMask(0x85)), (std::vector<int>{5, 2, 1}));
  // Bit 1 alone finds the record whose type was missing.
  EXPECT_EQ(ids(friends()->getSortedDataByMask(0x02)), (std::vector<int>{3}));
  EXPECT_EQ(friends()->getFriendRequestNum(), 1);
  // The argument is a lowest level and includes itself: the close friend has level 30, so 30
  // counts it and 31 does not.
  EXPECT_EQ(friends()->getCloseFriendNum(30), 1);
  EXPECT_EQ(friends()->getCloseFriendNum(31), 0);

  // Accepting moves the record from the requests to the friends and changes its type from 0 to
  // that of a friend.
  friends()->acceptFriend(5);
  // An id without a request must change nothing.
  friends()->acceptFriend(99);
  EXPECT_EQ(friends()->getFriendRequestNum(), 0);
  ASSERT_NE(friends()->getFriendById(5), nullptr);
  EXPECT_EQ(friends()->getFriendById(5)->getType(), kFriendTypeFriend);
  friends()->deleteFriend(1);
  EXPECT_EQ(friends()->getFriendById(1), nullptr);

  // Four are waiting, but the total rises by 1: it counts the act of receiving, not the amount.
  // The friend's waiting amount drops to 0.
  friends()->getFriendById(2)->setRecvStrength(4);
  friends()->recvFriendStrengthSuccess(2);
  friends()->sendFriendStrengthSuccess(2);
  EXPECT_EQ(friends()->getTotalRecvStrengthCount(), 1);
  EXPECT_EQ(friends()->getFriendById(2)->getRecvStrength(), 0);
  EXPECT_TRUE(friends()->getFriendById(2)->getHasSentStrength());

  // A reply replaces the whole list, so an empty one leaves no friend behind.
  friends()->parseFriendsData(array({}));
  EXPECT_EQ(friends()->getFriends()->count(), 0u);
}

TEST_F(Friends, FriendRecordReadsCountersAndDecodedNick) {
  // lumoNick carries the nickname in base64; this one decodes to "nick". The counters and flags
  // arrive as strings and are converted on reading.
  engine::Dictionary* d = dict({{"userId", "8"}, {"type", "7"}, {"lumoNick", "bmljaw=="}, {"hasSent", "1"},
                                {"canGetFP", "0"}, {"lastLoginCD", "5000000000"}, {"challengeCount", "3"}});
  // The group ids are strings on the wire, yet hasCompleteMap() is asked with integers, so the
  // parser has to convert them.
  with(d, "completeGroupIds", array({engine::String::create("4"), engine::String::create("6")}));
  FriendData* f = FriendData::create();
  f->parseFriendData(d);
  EXPECT_EQ(f->getSNSNick(), "nick");
  EXPECT_TRUE(f->getHasSentStrength());
  EXPECT_DOUBLE_EQ(f->getLastLoginCD(), 5000000000.0);  // beyond the int range
  EXPECT_TRUE(f->hasCompleteMap(6));
  EXPECT_FALSE(f->hasCompleteMap(5));

  // Once an open id is set, the name from the installed source wins over the decoded one.
  f->setOpenId("o8");
  ModelServices::setSnsNickSource([](const std::string& openId) { return openId == "o8" ? "sdk" : ""; });
  EXPECT_EQ(f->getSNSNick(), "sdk");
  // Text that can't be decoded gives an empty name instead of the raw text. The source would still
  // answer "sdk" for "o8", so the empty result also shows that the earlier open id no longer
  // applies after this reply.
  f->parseFriendData(dict({{"userId", "8"}, {"lumoNick", "not base64!"}}));
  EXPECT_EQ(f->getSNSNick(), "");
}

TEST_F(Friends, OwnCardKeepsBestCombatValue) {
  engine::Dictionary* first = dict({{"highestCombatValue", "900"}, {"level", "5"}, {"openid", "me"}});
  friends()->parseFriendMineData(with(first, "leaderCard", wireCard(1, 10001)));
  // A lower combat value and no card. The level follows the reply from 5 to 6, but the best value
  // stays at 900.
  friends()->parseFriendMineData(dict({{"highestCombatValue", "700"}, {"level", "6"}, {"openid", "me"}}));
  FriendMineData* mine = friends()->getFriendMineData();
  EXPECT_EQ(mine->getHighestCombatValue(), 900);
  // The best value is kept in two places, the own card and the user data, and both must agree.
  EXPECT_EQ(GetGameData()->getUserData()->getHighestCombatVal(), 900);
  EXPECT_EQ(mine->getLevel(), 6);
  EXPECT_NE(mine->getLeadCard(), nullptr);  // absent card keeps the one shown

  // Reporting the same map group twice must store it once.
  friends()->perfectCompleteMap(3);
  friends()->perfectCompleteMap(3);
  EXPECT_EQ(mine->getCompleteMapGroupIds()->count(), 1u);
  // The value grows with the time since the last collection, so collecting sets it back to 0 and
  // the six hours start over.
  mine->setGainProduceMoneyCD(50);
  friends()->gainMyProduceMoney();
  EXPECT_DOUBLE_EQ(mine->getGainProduceMoneyCD(), 0);
}

// The player takes the place of the first friend below them; that friend and
// all after it move down one.
TEST_F(Friends, RankingShiftsEveryoneBelowThePlayer) {
  // One ranking: the friends' combat values, the player's own, and the ranks expected for both.
  struct Case {
    const char* name;
    std::vector<int> combats;
    int mine;
    std::vector<int> ranks;  // of the friends, in sorted order
    int playerRank;
  };
  // In the first row 90 falls between 100 and 80: the friend with 100 keeps rank 1, the player
  // takes 2, and 80 and 60 move to 3 and 4. In the second, a friend with the same 90 is not below
  // the player and stays first.
  const std::vector<Case> cases = {
      {"example", {100, 80, 60}, 90, {1, 3, 4}, 2},
      {"tie stays ahead", {90, 80}, 90, {1, 3}, 2},
      {"player first", {50, 40}, 60, {2, 3}, 1},
      {"player last", {50, 40}, 30, {1, 2}, 3},
      {"no friends", {}, 30, {}, 1},
  };
  for (const Case& c : cases) {
    // Without this, friends held for an earlier row would be ranked again, and the row without
    // friends would not be empty.
    friends()->reset();
    for (size_t i = 0; i < c.combats.size(); ++i) {
      FriendData* f = hold(static_cast<int>(i) + 1, kFriendTypeCloseFriend, 20, c.combats[i]);
      // Sorting has to overwrite every selected friend's rank, not only those that move.
      f->setCloseFriendRank(77);  // a stale rank from an earlier sort
    }
    // With 95 this friend would push the player to third place in the first row if the mask let it
    // through.
    hold(50, kFriendTypeFriend, 20, 95);  // not in the mask
    friends()->getFriendMineData()->setHighestCombatValue(c.mine);
    // Ranks are written as a side effect of this call, into the selected friends, the own card and
    // the user data. Reading them before it would give old values.
    engine::Array* sorted = friends()->getSortedCombatDataByMask(0x80);
    std::vector<int> ranks;
    for (engine::Ref* f : *sorted) ranks.push_back(static_cast<FriendData*>(f)->getCloseFriendRank());
    EXPECT_EQ(ranks, c.ranks) << c.name;
    EXPECT_EQ(friends()->getFriendMineData()->getCloseFriendRank(), c.playerRank) << c.name;
    EXPECT_EQ(GetGameData()->getUserData()->getCurrentRank(), c.playerRank) << c.name;
    // A friend outside the mask must stay unranked, so that no rank is shown for someone who took
    // no part.
    EXPECT_EQ(friends()->getFriendById(50)->getCloseFriendRank(), FriendData::kUnranked) << c.name;
  }
}

// Each kind of assistant has a pool that is shown and a cache it is filled from. The fixture sets
// up the card classes the filters look at, and replaces the random shuffle so that the choice from
// a cache can be predicted.
class AssistantPools : public Friends {
 protected:
  void SetUp() override {
    Friends::SetUp();
    // The second argument is the class that filters compare; the third gives the card its super
    // skill and is left out for cards without one.
    addCardRow(10001, 1, 500);  // a tank with a super skill
    addCardRow(10002, 3);       // an archer without one
    addCardRow(10003, 2);
    // Deterministic: the cache order reversed.
    friends()->setShuffler([this](std::vector<int>& ids) {
      ++shuffles;
      std::reverse(ids.begin(), ids.end());
    });
    // High enough that strangers of every class are accepted; below level 10 only ranged ones are.
    GetGameData()->getPlayerData()->setLevel(20);
  }
  void TearDown() override {
    // The shuffler captures this fixture, while the friends model is shared. It must be dropped
    // before the fixture goes away, or a later call would use a dead object.
    friends()->setShuffler(nullptr);
    Friends::TearDown();
  }
  // Makes a finished assistant without going through a reply. The card is parsed from wire data,
  // because the class filter and the super skill check both depend on it.
  static AssistantData* assistant(int userId, int kind, int cardType = 10001) {
    AssistantData* a = AssistantData::create();
    a->setUserId(userId);
    a->setKind(kind);
    CardData* card = CardData::create();
    card->parse(wireCard(userId, cardType));
    a->setCard(card);
    return a;
  }
  static std::vector<int> ids(const engine::Array* list) {
    std::vector<int> out;
    for (engine::Ref* a : *list) out.push_back(static_cast<AssistantData*>(a)->getUserId());
    return out;
  }
  int shuffles = 0;
};

TEST_F(AssistantPools, TopUpToFiveFromShuffledCache) {
  // Three are shown already, so the friend pool has room for two more out of the ten cached below.
  for (int id = 1; id <= 3; ++id) friends()->getFriendAssistants()->setObject(assistant(id, 0), static_cast<intptr_t>(id));
  for (int id = 11; id <= 20; ++id) {
    friends()->getFriendAssistantsCache()->setObject(assistant(id, 0), static_cast<intptr_t>(id));
  }
  // Exactly five, a full pool: the assistant with id 36 must stay in its cache.
  for (int id = 31; id <= 35; ++id) {
    friends()->getCloseFriendAssistants()->setObject(assistant(id, 1), static_cast<intptr_t>(id));
  }
  friends()->getCloseFriendAssistantsCache()->setObject(assistant(36, 1), static_cast<intptr_t>(36));
  // This pool starts empty and its cache holds one, so it ends up below five.
  friends()->getStrangerAssistantsCache()->setObject(assistant(41, 2), static_cast<intptr_t>(41));

  // An empty list excludes no class. This call also does the filling, so pools and caches have
  // changed after it.
  engine::Array* shown = friends()->assistantList({});
  // Two of the ten move (the reversed cache's first two), none of the full
  // close-friend pool's cache, the one stranger.
  EXPECT_EQ(ids(shown), (std::vector<int>{1, 2, 3, 20, 19, 31, 32, 33, 34, 35, 41}));
  EXPECT_EQ(friends()->getFriendAssistantsCache()->count(), 8u);
  EXPECT_EQ(friends()->getCloseFriendAssistantsCache()->count(), 1u);
  EXPECT_EQ(shuffles, 2);  // the full pool is not even shuffled
  EXPECT_EQ(ids(friends()->assistantList({})), ids(shown));  // full pools stay as they are
  EXPECT_FALSE(friends()->isNeedToRequestAssist());

  // All assistants here carry card 10001 of class 1, so excluding that class leaves nothing to
  // show. It filters the result only: the pools keep their members, as the counts below show.
  engine::Array* noTanks = friends()->assistantList({1});
  EXPECT_TRUE(noTanks->empty());

  // The caller gives no kind: id 20 is found among the friends and 41 among the strangers. The gap
  // is not filled at once, so the friend pool goes from five to four.
  friends()->removeAssistantByUserId(20);
  friends()->removeAssistantByUserId(41);
  EXPECT_EQ(friends()->getFriendAssistants()->count(), 4u);
  EXPECT_EQ(friends()->getStrangerAssistants()->count(), 0u);
}

TEST_F(AssistantPools, FriendsFeedTheCachesAndStrangersAreFiltered) {
  friends()->parseFriendsData(array({friendEntry(1, 2), friendEntry(2, 7), friendEntry(3, 2)}));
  // Set after parsing, since friendEntry() always writes 7200.
  friends()->getFriendById(3)->setAssistCD(100);  // assisted within the hour
  // For strangers the cool-down is not part of the reply but comes from this source; it answers
  // true for 61, who must then be left out.
  ModelServices::setStrangerAssistCDSource([](int userId) { return userId == 61; });

  engine::Dictionary* reply = dict();
  // A stranger without a card has no class to check and must be dropped.
  engine::Dictionary* cardless = dict({{"userId", "64"}});
  with(reply, "strangers",
       array({with(dict({{"userId", "60"}, {"level", "9"}, {"nick", "s"}}), "leaderCard", wireCard(600, 10001)),
              with(dict({{"userId", "61"}}), "leaderCard", wireCard(610, 10001)),
              with(dict({{"userId", "62"}}), "leaderCard", wireCard(620, 10002)),
              with(dict({{"userId", "63"}}), "leaderCard", wireCard(630, 10003)), cardless}));

  // The class rule touches strangers only: friends 1 and 2 carry tank cards and are still listed,
  // while of the strangers only the archer 62 remains.
  GetGameData()->getPlayerData()->setLevel(9);  // ranged assistants only
  friends()->parseAssistantData(reply);
  EXPECT_EQ(ids(friends()->assistantList({})), (std::vector<int>{1, 2, 62}));

  GetGameData()->getPlayerData()->setLevel(10);
  // A new reply empties the shown pools too. Stranger 62 was moved to its pool by the list above
  // and is back in the cache now; the pool stays empty until the next assistantList().
  friends()->parseAssistantData(reply);
  EXPECT_EQ(friends()->getStrangerAssistantsCache()->count(), 3u);  // 60, 62, 63
  EXPECT_TRUE(friends()->getStrangerAssistants()->count() == 0u);
  // Friends are sorted into caches by their type, so a friend of type 7 lands among the close
  // friends, under the user id.
  auto* close = static_cast<AssistantData*>(friends()->getCloseFriendAssistantsCache()->objectForKey(intptr_t{2}));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->getKind(), kAssistantKindCloseFriend);

  friends()->parseAssistantData(dict());  // no "strangers": the stranger cache empties
  EXPECT_EQ(friends()->getStrangerAssistantsCache()->count(), 0u);
  EXPECT_FALSE(friends()->isNeedToRecheckFriendCache());
  EXPECT_TRUE(friends()->isNeedToRequestAssist());  // two assistants in all
}

TEST_F(AssistantPools, FriendshipPointsAndFreeSuperSkill) {
  FriendData* usedToday = hold(1, kFriendTypeFriend);
  usedToday->setCanGetFP(false);
  FriendData* fresh = hold(2, kFriendTypeCloseFriend);
  fresh->setCanGetFP(true);
  fresh->setNickName("current");
  struct Case {
    int userId;
    int kind;
    int points;
  };
  // Points depend on the kind first: 10, 20 and 5 for kinds 0, 1 and 2, and 0 for an unknown kind.
  // For the first two a held friend whose flag is false gives 0. User 3 is not held and so gives
  // the full amount, and user 1 gives 5 as a stranger despite the flag.
  const Case cases[] = {{1, 0, 0}, {2, 1, 20}, {3, 0, 10}, {3, 1, 20}, {1, 2, 5}, {2, 9, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(assistant(c.userId, c.kind)->getRealtimeGetFriendPoint(), c.points) << c.userId << "/" << c.kind;
  }
  // Clears the flag on the friend record, which the points are worked out from when asked, so even
  // a new assistant of that user gives 0.
  friends()->useFriendToGetFp(2);
  EXPECT_EQ(assistant(2, 1)->getRealtimeGetFriendPoint(), 0);

  AssistantData* a = assistant(2, 1);
  // For a close friend the name on the friend record wins over the assistant's own; as a stranger,
  // the same assistant shows its stored name.
  a->setNickName("old");
  EXPECT_EQ(a->getNickName(), "current");
  a->setKind(2);
  EXPECT_EQ(a->getNickName(), "old");

  a->setFreeSuper(1);
  EXPECT_TRUE(a->canUseFreeSuperSkill());
  // Neither the flag nor a card with a super skill is present here.
  EXPECT_FALSE(assistant(4, 1, 10002)->canUseFreeSuperSkill());
  AssistantData* archer = assistant(4, 1, 10002);
  archer->setFreeSuper(1);
  EXPECT_FALSE(archer->canUseFreeSuperSkill());  // its card has no super skill

  fresh->setLastLoginCD(10);
  fresh->setFreeSuperCD(90000);
  // Parsing sets the same times again and adds the leader card, which hold() did not supply.
  fresh->parseFriendData(with(dict({{"userId", "2"}, {"type", "7"}, {"lastLoginCD", "10"}, {"freeSuperSkillCD", "90000"}}),
                              "leaderCard", wireCard(20, 10001)));
  AssistantData* fromFriend = AssistantData::create();
  // The free skill is taken from the friend's own check: type 7, a login 10 seconds ago and 90000
  // seconds since the last use pass it, which gives 1.
  fromFriend->initWithFriendData(fresh);
  EXPECT_EQ(fromFriend->getFreeSuper(), 1);
  // Using the skill changes the friend record, so the assistant has to be filled from it again to
  // see the 0.
  friends()->useFreeSuper(2);
  fromFriend->initWithFriendData(fresh);
  EXPECT_EQ(fromFriend->getFreeSuper(), 0);
}

TEST_F(Friends, ChallengeOutcome) {
  engine::Dictionary* reply = dict();
  // The outcome is read from "battle" and the opponent from "request"; the two parts are
  // independent of the defenders' cards and formation.
  with(reply, "battle", dict({{"result", "1"}}));
  with(reply, "request", dict({{"friendId", "12"}}));
  with(reply, "defendCards", array({wireCard(1, 10001)}));
  with(reply, "defendGroup", dict({{"1", "3"}}));
  friends()->parseBattle(reply);
  // The same object is kept through both replies and the reset, so it must be updated in place
  // rather than replaced.
  FriendBattleData* battle = friends()->getFriendBattleData();
  EXPECT_TRUE(battle->getIsWin());
  EXPECT_TRUE(battle->getIsDirty());
  EXPECT_EQ(battle->getEnemyUserId(), 12);
  ASSERT_NE(battle->getEnemyInfo(), nullptr);
  EXPECT_EQ(battle->getEnemyInfo()->count(), 2u);

  // The result is at the top level here, not inside "battle", so it must not count as a win, and
  // the opponent of the first reply must not linger.
  friends()->parseBattle(dict({{"result", "1"}}));  // neither part: a loss against nobody
  EXPECT_FALSE(battle->getIsWin());
  EXPECT_EQ(battle->getEnemyUserId(), 0);
  GetGameData()->reset();
  EXPECT_EQ(battle->getEnemyInfo(), nullptr);
  EXPECT_FALSE(battle->getIsDirty());
}

}  // namespace
