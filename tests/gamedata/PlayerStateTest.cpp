// Player state records.
// Cases: strength regeneration examples (partial point, reaching the maximum,
// above the maximum, several points at once); free-draw countdowns clamp at 0;
// the player dictionary's optional keys and the free-draw count; formation
// columns; strength price past the VIP list and without a VIP row; level
// gates; the account's guest nickname; the server clock from
// secondsTo24OClock and its sub-second accumulator; the cyclic nickname
// index; re-request timers; lucky meters.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/model/GameData.h"
#include "data/model/LuckyData.h"
#include "data/model/NicknameData.h"
#include "data/model/PlayerData.h"
#include "data/model/SyncUIData.h"
#include "data/model/TimeData.h"
#include "data/model/UserData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace {

// One row of the table: the state before a single updateData(dt), then the strength and the
// countdown expected after it. recover is the number of seconds left until the next point.
struct RegenCase {
  const char* name;
  int strength, strengthMax;
  double recover, dt;
  int wantStrength;
  double wantRecover;
};

class StrengthRegen : public ModelTest, public ::testing::WithParamInterface<RegenCase> {};

TEST_P(StrengthRegen, FollowsTheWholeSecondRule) {
  const RegenCase& c = GetParam();
  PlayerData* p = GetGameData()->getPlayerData();
  p->setStrength(c.strength);
  p->setStrengthMax(c.strengthMax);
  p->setStrengthRecoverSeconds(c.recover);
  p->updateData(c.dt);
  EXPECT_EQ(p->getStrength(), c.wantStrength);
  // Exact comparison holds because the fractions in the table are halves, which a double stores
  // without rounding.
  EXPECT_DOUBLE_EQ(p->getStrengthRecoverSeconds(), c.wantRecover);
}

// A full point takes 300 seconds. PartialPointWraps: 100 - 250.5 = -150.5, so one point is added
// and 300 - 150.5 = 149.5 remains. TwoWholePoints: 10 - 600 = -590, two points bring it back to
// 10. ReachesMaximum: 50 - 700 would be worth three points, but strength stops at 20 and the
// countdown restarts at 300 instead of keeping the remainder. A countdown that lands exactly on
// zero already pays its point. At or above the maximum neither value moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrengthRegen,
    ::testing::Values(RegenCase{"PartialPointWraps", 10, 20, 100, 250.5, 11, 149.5},
                      RegenCase{"ReachesMaximum", 19, 20, 50, 700, 20, 300},
                      RegenCase{"AboveMaximumUntouched", 25, 20, 7, 1000, 25, 7},
                      RegenCase{"AtMaximumUntouched", 20, 20, 42, 10, 20, 42},
                      RegenCase{"TwoWholePoints", 0, 20, 10, 600, 2, 10},
                      RegenCase{"CountdownOnly", 5, 20, 100, 30, 5, 70},
                      RegenCase{"CountdownHitsZeroExactly", 5, 20, 30, 30, 6, 300}),
    [](const ::testing::TestParamInfo<RegenCase>& info) { return std::string(info.param.name); });

struct CountdownCase {
  double start, dt, want;
};

TEST_F(ModelTest, PlayerCountdownsClampAtZero) {
  // The last row shows that the clamp is no general floor: a countdown that is already negative is
  // neither lowered further nor raised to 0.
  const CountdownCase cases[] = {{3, 5, 0}, {3, 1, 2}, {0, 5, 0}, {-2, 1, -2}};
  for (const CountdownCase& c : cases) {
    // The same player serves all rows, so both countdowns are set again before each update.
    PlayerData* p = GetGameData()->getPlayerData();
    p->setFreeDrawCD(c.start);
    p->setCoinFreeDrawCD(c.start);
    p->updateData(c.dt);
    EXPECT_DOUBLE_EQ(p->getFreeDrawCD(), c.want) << c.start << " - " << c.dt;
    EXPECT_DOUBLE_EQ(p->getCoinFreeDrawCD(), c.want) << c.start << " - " << c.dt;
  }
  PlayerData* p = GetGameData()->getPlayerData();
  p->setFreeDrawCD(0);
  EXPECT_TRUE(p->canFreeDrawCard());
  // Half a second left still blocks the draw; the countdown must have run out.
  p->setCoinFreeDrawCD(0.5);
  EXPECT_FALSE(p->canCoinFreeDrawCard());
}

TEST_F(ModelTest, PlayerParseKeepsAbsentKeysAndCountsFreeDraws) {
  PlayerData* p = GetGameData()->getPlayerData();
  // Set before parse and left out of the reply below, so these two values show that a missing key
  // does not overwrite what is held.
  p->setCoinFreeDrawCD(77);
  p->setLevel(9);
  p->parse(dict({{"freeFPDrawCount", "2"}, {"money", "1234"}, {"coin", "56"}, {"honor", "7"},
                 {"courageMedal", "8"}, {"triumphMedal", "9"}, {"uniFrag", "10"}, {"friendPoint", "11"}}));
  // The reply sent 2 and the getter gives 3, so the key's number is not stored as the count of
  // free draws left.
  EXPECT_EQ(p->getCoinFreeDrawCount(), 3);
  EXPECT_DOUBLE_EQ(p->getCoinFreeDrawCD(), 77);
  EXPECT_EQ(p->getLevel(), 9);
  // Pairs of object type and amount. The nonzero amounts all differ, so two swapped currencies
  // would fail; types 3 and 4 give 0 after this reply.
  const int money[][2] = {{0, 1234}, {1, 56}, {2, 11}, {3, 0}, {5, 7}, {6, 8}, {7, 9}, {8, 10}, {4, 0}};
  for (const auto& m : money) EXPECT_EQ(p->getMoney(m[0]), m[1]) << "object " << m[0];
}

TEST_F(ModelTest, PlayerBattleColumnsFromCardPosMax) {
  // The results fit (value + 1) / 5 rounded down: 14 gives 15 / 5 = 3, 18 gives 19 / 5 = 3, and 19
  // completes the fourth column.
  const int cases[][2] = {{14, 3}, {0, 0}, {4, 1}, {19, 4}, {18, 3}};
  for (const auto& c : cases) {
    GetGameData()->getPlayerData()->setCardPosMax(c[0]);
    EXPECT_EQ(GetGameData()->getPlayerData()->getBattleColumnLimit(), c[1]) << c[0];
  }
}

TEST_F(ModelTest, PlayerStrengthPriceFollowsVipList) {
  addVipRow(0, 2, {10, 20});
  PlayerData* p = GetGameData()->getPlayerData();
  // Columns: times already bought, price, whether buying is allowed. Count 2 is the first index
  // past the two listed prices, where the price becomes 100 and buying is refused.
  const int cases[][3] = {{0, 10, 1}, {1, 20, 1}, {2, 100, 0}, {5, 100, 0}};
  for (const auto& c : cases) {
    p->setBuyStrengthCount(c[0]);
    EXPECT_EQ(p->getBuyStrengthCost(), c[1]) << c[0];
    EXPECT_EQ(p->canBuyStrength(), c[2] == 1) << c[0];
  }
  GetGameData()->getVipData()->setVipLv(3);  // no row for this level
  // Count 0 had a listed price above, so the 100 here comes from the missing row alone.
  p->setBuyStrengthCount(0);
  EXPECT_EQ(p->getBuyStrengthCost(), 100);
  EXPECT_FALSE(p->canBuyStrength());
}

TEST_F(ModelTest, PlayerLevelGates) {
  PlayerData* p = GetGameData()->getPlayerData();
  struct Gate {
    bool (PlayerData::*test)() const;
    int firstLevel;
  };
  const Gate gates[] = {{&PlayerData::canUseAniSpeedAcc, 3},  {&PlayerData::canUseAutoBattle, 5},
                        {&PlayerData::canUseAutoEmbattle, 5}, {&PlayerData::isPVPUnlock, 12},
                        {&PlayerData::isInfiUnlock, 15},      {&PlayerData::isRandomTaskUnlock, 18},
                        {&PlayerData::isRandomQuestOpen, 18}, {&PlayerData::isActUnlock, 20},
                        {&PlayerData::isSecretUnlock, 21}};
  // Testing the level just below and the gate level itself pins the exact boundary.
  for (const Gate& g : gates) {
    p->setLevel(g.firstLevel - 1);
    EXPECT_FALSE((p->*g.test)()) << g.firstLevel;
    p->setLevel(g.firstLevel);
    EXPECT_TRUE((p->*g.test)()) << g.firstLevel;
  }
  // This gate runs the other way: it holds at low levels and ends at 10.
  p->setLevel(9);
  EXPECT_TRUE(p->onlyGetRangeAssist());
  p->setLevel(10);
  EXPECT_FALSE(p->onlyGetRangeAssist());
}

TEST_F(ModelTest, UserNicknameAndEmail) {
  UserData* u = GetGameData()->getUserData();
  // A nick still in the guest form counts as not changed by the user.
  ASSERT_TRUE(u->parse(dict({{"userid", "42"}, {"username", "a"}, {"nick", "游客123"}, {"email", ""}})));
  EXPECT_EQ(u->getUserId(), 42);
  EXPECT_FALSE(u->hasChangeNick());
  EXPECT_FALSE(u->hasBindEmail());
  EXPECT_EQ(u->getCurrentRank(), 990);
  // The highest combat value outlives reset, while the user id goes back to 0.
  u->setHighestCombatVal(5);
  u->reset();
  EXPECT_EQ(u->getUserId(), 0);
  EXPECT_EQ(u->getHighestCombatVal(), 5);
}

TEST_F(ModelTest, ServerClockFromSecondsToMidnight) {
  TimeData* t = GetGameData()->getTimeData();
  // The time of day comes from the countdown: 86400 - 3600 = 82800 seconds, which is 23:00:00.
  ASSERT_TRUE(t->parse(dict({{"year", "2014"}, {"month", "5"}, {"monthDay", "6"}, {"secondsTo24OClock", "3600"}})));
  EXPECT_EQ(t->getDate().getUTCString(), "2014-05-06T23:00:00.000Z");
  t->updateData(0.6);
  EXPECT_EQ(t->getDate().getUTCString(), "2014-05-06T23:00:00.000Z");
  // 0.6 + 0.6 = 1.2: one whole second moves the clock and 0.2 stays in the accumulator.
  t->updateData(0.6);
  EXPECT_EQ(t->getDate().getUTCString(), "2014-05-06T23:00:01.000Z");
  EXPECT_NEAR(t->getAccumulator(), 0.2, 1e-9);
  // Passing midnight must carry into the date as well as the hour.
  t->updateData(3600);
  EXPECT_EQ(t->getDate().getUTCString(), "2014-05-07T00:00:01.000Z");
}

TEST_F(ModelTest, NicknamesCycleAndIndexSurvivesParse) {
  NicknameData* n = GetGameData()->getNickData();
  EXPECT_EQ(n->getNickName(), "");
  engine::Array* names = engine::Array::create();
  for (const char* s : {"a", "b", "c"}) names->addObject(engine::String::create(s));
  n->parse(names);
  EXPECT_EQ(n->getTotalCount(), 3);
  // The index advances before the name is read, so the first call gives the second name; the
  // fourth call wraps round to index 1.
  EXPECT_EQ(n->getNickName(), "b");
  EXPECT_EQ(n->getNickName(), "c");
  EXPECT_EQ(n->getNickName(), "a");
  EXPECT_EQ(n->getNickName(), "b");
  engine::Array* two = engine::Array::create();
  for (const char* s : {"x", "y"}) two->addObject(engine::String::create(s));
  n->parse(two);  // index 1 survives
  // From index 1 the next step is (1 + 1) % 2 = 0, the first name of the new list.
  EXPECT_EQ(n->getNickName(), "x");
}

TEST_F(ModelTest, SyncTimersNeedSyncAfterResetAndThresholds) {
  SyncUIData* s = GetGameData()->getSyncUIData();
  for (int type = 0; type < kSyncUIDataTypeCount; ++type) EXPECT_TRUE(s->isNeedSync(type)) << type;
  // Seconds, indexed by type. A new type needs an entry here, since the loop below runs to
  // kSyncUIDataTypeCount.
  const float thresholds[] = {300, 300, 300, 3600, 3600, 60, 300};
  for (int type = 0; type < kSyncUIDataTypeCount; ++type) {
    s->synced(type);
    EXPECT_FALSE(s->isNeedSync(type));
    // One second short must not trigger; reaching the threshold exactly does.
    s->updateData(thresholds[type] - 1);
    EXPECT_FALSE(s->isNeedSync(type)) << type;
    s->updateData(1);
    EXPECT_TRUE(s->isNeedSync(type)) << type;
    s->reset();
  }
  // After the reset valid types need a sync, so false here shows that types outside the range are
  // turned away.
  EXPECT_FALSE(s->isNeedSync(7));
  EXPECT_FALSE(s->isNeedSync(-1));
}

TEST_F(ModelTest, LuckyMetersFullAtTheirLimits) {
  LuckyData* l = GetGameData()->getLuckyData();
  l->setBattleLucky(199);
  EXPECT_FALSE(l->isBattleLuckyFull());
  l->setBattleLucky(200);
  EXPECT_TRUE(l->isBattleLuckyFull());
  l->setDrawCardLucky(8);
  EXPECT_FALSE(l->isDrawCardLuckyFull());
  // Two times remain at 8 although 9 already counts as full, so the remainder is not 9 minus the
  // meter.
  EXPECT_EQ(l->getRemainTimesToFull(), 2);
  l->setDrawCardLucky(9);
  EXPECT_TRUE(l->isDrawCardLuckyFull());
}

}  // namespace
