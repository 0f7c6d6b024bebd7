// Whole battles from the sample tables, run headless: the same inputs give
// the same trace, a replay of the super-skill record reproduces the live
// battle (failed random-lock attempts included), the battle speed changes
// only how often the rules tick, and the invariants hold on every
// tick of many seeded battles.
// Cases: BattleSimulation.SameSeedSameTrace, BattleSimulation.SeedChangesTheBattle,
// BattleSimulation.ReplayReproducesLiveBattle, BattleSimulation.AutoBattleReplay,
// BattleSimulation.ReplayReproducesFailedRandomLockAttempts,
// BattleSimulation.SpeedTicksFasterWithTheSameResult, BattleSimulation.InvariantsOverManySeeds,
// BattleSimulation.LadderBattles, BattleSimulation.UnseededBattleUsesFixedTable,
// BattleSimulation.FromACardGroup, BattleSimulation.ViewDoesNotChangeTheBattle,
// BattleSimulation.OpeningStagesAreWonAndSuperSkillsWaitForEnergy.
#include <gtest/gtest.h>

#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/BattleViewDelegate.h"
#include "battle/rules/GameLogic.h"
#include "battle/rules/SkillShowInfo.h"
#include "battle/support/BattleTables.h"
#include "battle/support/HeadlessBattle.h"
#include "data/model/CardData.h"
#include "data/config/SkillInfoDat.h"
#include "data/model/CardGroupData.h"
#include "support/TestDirs.h"

namespace zr::test {
namespace {

// Counts the ordered super skills that were allowed to run (in the play area,
// energy enough, neither stunned nor silenced) and did not fire, and among
// them those whose lock drew a number: a random lock with a cell to pick.
class FailedAttemptView : public BattleViewDelegate {
 public:
  void onSuperSkillStatusRefreshed(BattleCard* card) override {
    settle();
    BattleCardSkill* skill = card->getSuperSkill();
    const SkillInfoDat* info = skill ? skill->getSkillInfo() : nullptr;
    GameLogic* logic = GetGameLogic();
    if (!info || !card->willUseSuperSkillNextRound() || card->isDead() || !BattleMap::isVisiblePos(card->getPosId()) ||
        logic->getBattleEnergy(card->getCamp()) < card->getSuperSkillCost() || card->checkBuff(kEffectStun) ||
        card->checkBuff(kEffectSilence))
      return;
    m_pending = card;
    m_fired = false;
    BattleMap* map = GetBattleMap();
    const auto& range = map->getPointsInSkillRange(card->getPosId(), card->getCamp() != kCampEnemy, info);
    m_draws = info->getTargeLock() == kLockRandom && map->getLockFarPosId(range, skill->getTargetCamp()) != -1;
  }
  void onSuperSkillFired(BattleCardSkill* skill) override {
    if (skill->getSkillOwner() == m_pending) m_fired = true;
  }
  // Called once more after the battle for the last attempt.
  void settle() {
    if (m_pending && !m_fired) {
      ++failed;
      if (m_draws) ++failedWithDraws;
    }
    m_pending = nullptr;
  }

  int failed = 0;
  int failedWithDraws = 0;

 private:
  BattleCard* m_pending = nullptr;
  bool m_fired = false;
  bool m_draws = false;
};


class BattleSimulation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    loaded = loadSampleTables(sourceDir() + "/assets/tables", &error);
    if (!loaded) loadError = error;
  }
  void SetUp() override { ASSERT_TRUE(loaded) << loadError; }
  void TearDown() override { HeadlessBattle::releaseAll(); }

  static BattleSetup campaign(int embattleId, unsigned int seed) {
    BattleSetup setup;
    setup.seed = seed;
    setup.embattleId = embattleId;
    setup.cards = {
        SetupCard{1, 12002, 20, 3, 3, 7, 1},   // captain, super skill 5001
        SetupCard{2, 11002, 20, 3, 3, 11, 0},  // super 5003
        SetupCard{3, 13002, 20, 3, 3, 3, 0},
        SetupCard{4, 14002, 20, 3, 3, 5, 0},
        SetupCard{5, 15002, 20, 3, 3, 9, 0},  // super 5002
        SetupCard{7, 15003, 20, 3, 3, 1, 0},  // super 5004: locks a random ally cell, heals the wounded there
    };
    return setup;
  }

  // The healer ordered every other turn once its energy can be there: many
  // orders come while its random lock may pick a cell without a wounded card.
  static std::vector<std::pair<int, int>> healerOrders() {
    std::vector<std::pair<int, int>> orders;
    for (int turn = 60; turn <= 600; turn += 2) orders.push_back({turn, 7});
    return orders;
  }

  static void expectSameTrace(const BattleOutcome& a, const BattleOutcome& b) {
    ASSERT_EQ(a.trace.size(), b.trace.size());
    for (size_t i = 0; i < a.trace.size(); ++i) {
      ASSERT_TRUE(a.trace[i] == b.trace[i]) << "first difference on tick " << i + 1;
    }
    EXPECT_EQ(a.win, b.win);
    EXPECT_EQ(a.turns, b.turns);
  }

  static bool loaded;
  static std::string loadError;
};

bool BattleSimulation::loaded = false;
std::string BattleSimulation::loadError;

TEST_F(BattleSimulation, SameSeedSameTrace) {
  BattleSetup setup = campaign(10104, 4242);
  setup.superOrders = {{30, 1}, {80, 2}, {150, 5}};
  BattleOutcome first = HeadlessBattle::run(setup);
  BattleOutcome second = HeadlessBattle::run(setup);
  EXPECT_TRUE(first.ended);
  EXPECT_GT(first.turns, 1);
  expectSameTrace(first, second);
  EXPECT_EQ(first.superSkillData, second.superSkillData);
  EXPECT_TRUE(first.violations.empty()) << first.violations.front();
}

TEST_F(BattleSimulation, SeedChangesTheBattle) {
  BattleOutcome a = HeadlessBattle::run(campaign(10204, 1));
  BattleOutcome b = HeadlessBattle::run(campaign(10204, 2));
  bool differ = a.trace.size() != b.trace.size();
  for (size_t i = 0; !differ && i < a.trace.size(); ++i) differ = !(a.trace[i] == b.trace[i]);
  EXPECT_TRUE(differ);
}

TEST_F(BattleSimulation, ReplayReproducesLiveBattle) {
  for (unsigned int seed : {7u, 99u, 123456u}) {
    BattleSetup live = campaign(20204, seed);
    live.superOrders = {{25, 1}, {26, 2}, {60, 5}, {61, 1}, {140, 2}, {141, 5}, {260, 1}};
    BattleOutcome recorded = HeadlessBattle::run(live);
    ASSERT_FALSE(recorded.superSkillData.empty()) << "seed " << seed << ": the orders must fire";
    BattleSetup replay = campaign(20204, seed);
    replay.replay = true;
    replay.record = recorded.superSkillData;
    BattleOutcome replayed = HeadlessBattle::run(replay);
    expectSameTrace(recorded, replayed);
    EXPECT_TRUE(replayed.superSkillData.empty()) << "a replay records nothing";
  }
}

TEST_F(BattleSimulation, ReplayReproducesFailedRandomLockAttempts) {
  // An ordered super skill whose random lock finds no wounded card fails
  // after drawing; its replay never makes the attempt, so the live battle
  // must have put the numbers back for the two to agree.
  int failedWithDraws = 0;
  for (int formation : {10104, 10204}) {
    for (unsigned int seed : {7u, 99u, 123456u}) {
      BattleSetup live = campaign(formation, seed);
      live.superOrders = healerOrders();
      FailedAttemptView view;
      live.view = &view;
      BattleOutcome recorded = HeadlessBattle::run(live);
      view.settle();
      failedWithDraws += view.failedWithDraws;
      BattleSetup replay = campaign(formation, seed);
      replay.replay = true;
      replay.record = recorded.superSkillData;
      expectSameTrace(recorded, HeadlessBattle::run(replay));
      EXPECT_TRUE(recorded.violations.empty()) << formation << "/" << seed << ": " << recorded.violations.front();
    }
  }
  EXPECT_GT(failedWithDraws, 0) << "the battles must hold failed attempts that drew numbers";
}

TEST_F(BattleSimulation, AutoBattleReplay) {
  BattleSetup live = campaign(30304, 31337);
  live.autoBattle = true;
  live.hasAssistant = true;
  live.assistantFreeSuper = true;
  live.cards.push_back(SetupCard{6, 12002, 20, 3, 3, 13, 2});  // the hired friend
  // Orders until one fires: a free super skill without a target is dropped.
  for (int turn = 10; turn <= 100; turn += 10) live.freeSuperOrders.push_back({turn, 6});
  BattleOutcome recorded = HeadlessBattle::run(live);
  ASSERT_FALSE(recorded.superSkillData.empty());
  ASSERT_GT(recorded.freeFriendSkillTurn, 0);
  EXPECT_EQ(recorded.freeFriendSkillTurn % 10, 0);
  BattleSetup replay = campaign(30304, 31337);
  replay.cards = live.cards;
  replay.replay = true;
  replay.record = recorded.superSkillData;
  replay.recordFreeFriendTurn = recorded.freeFriendSkillTurn;
  expectSameTrace(recorded, HeadlessBattle::run(replay));
}

TEST_F(BattleSimulation, SpeedTicksFasterWithTheSameResult) {
  BattleSetup setup = campaign(10304, 555);
  setup.superOrders = {{40, 1}, {100, 2}};
  BattleOutcome normal = HeadlessBattle::run(setup);
  setup.speed = 2;
  BattleOutcome fast = HeadlessBattle::run(setup);
  expectSameTrace(normal, fast);
  EXPECT_EQ(normal.superSkillData, fast.superSkillData);
  // Ten ticks a second of battle time at speed 1, twenty at speed 2.
  ASSERT_EQ(normal.callTimesMs.size(), fast.callTimesMs.size());
  ASSERT_GT(normal.callTimesMs.size(), 20u);
  for (size_t i = 0; i < normal.callTimesMs.size(); ++i) {
    ASSERT_EQ(normal.callTimesMs[i], 100 * static_cast<int>(i + 1)) << "call " << i;
    ASSERT_EQ(fast.callTimesMs[i], 50 * static_cast<int>(i + 1)) << "call " << i;
  }
  // A frame longer than a tick runs every tick that came due.
  setup.frameMilliseconds = 120;
  BattleOutcome coarse = HeadlessBattle::run(setup);
  expectSameTrace(normal, coarse);
  EXPECT_EQ(coarse.callTimesMs[0], 120);
  EXPECT_EQ(coarse.callTimesMs[1], 120);
  EXPECT_EQ(coarse.callTimesMs[2], 240);
}

TEST_F(BattleSimulation, InvariantsOverManySeeds) {
  const int formations[] = {10101, 10104, 10204, 20104, 30304, 50102, 60102};
  int battles = 0;
  int wins = 0;
  for (int formation : formations) {
    for (unsigned int seed = 1; seed <= 12; ++seed) {
      BattleSetup setup = campaign(formation, seed * 7919u);
      setup.autoBattle = seed % 2 == 0;
      BattleOutcome outcome = HeadlessBattle::run(setup, false, true);
      ++battles;
      if (outcome.win) ++wins;
      ASSERT_TRUE(outcome.ended) << formation << "/" << seed;
      ASSERT_TRUE(outcome.violations.empty()) << formation << "/" << seed << ": " << outcome.violations.front();
    }
  }
  EXPECT_EQ(battles, 84);
  EXPECT_GT(wins, 0);
}

TEST_F(BattleSimulation, LadderBattles) {
  for (unsigned int seed : {3u, 4u, 5u, 6u}) {
    BattleSetup setup;
    setup.battleType = 100;
    setup.seed = seed;
    setup.cards = {SetupCard{1, 12002, 30, 5, 5, 2, 1}, SetupCard{2, 11003, 30, 5, 5, 1, 0},
                   SetupCard{3, 13002, 30, 5, 5, 3, 0}, SetupCard{4, 15002, 30, 5, 5, 6, 0}};
    setup.opponents = {SetupCard{11, 12003, 30, 5, 5, 47, 1}, SetupCard{12, 11002, 30, 5, 5, 46, 0},
                       SetupCard{13, 14002, 30, 5, 5, 48, 0}, SetupCard{14, 13002, 30, 5, 5, 44, 0}};
    BattleOutcome first = HeadlessBattle::run(setup);
    ASSERT_TRUE(first.ended);
    EXPECT_LE(first.turns, 601);
    EXPECT_EQ(first.win, first.playerScore > first.enemyScore);
    EXPECT_TRUE(first.violations.empty()) << first.violations.front();
    expectSameTrace(first, HeadlessBattle::run(setup));
  }
}

TEST_F(BattleSimulation, UnseededBattleUsesFixedTable) {
  BattleSetup setup = campaign(10102, 0);
  setup.seeded = false;
  BattleOutcome a = HeadlessBattle::run(setup);
  setup.seed = 999;  // ignored without a seeded stream
  expectSameTrace(a, HeadlessBattle::run(setup));
  EXPECT_TRUE(a.violations.empty());
}

TEST_F(BattleSimulation, FromACardGroup) {
  std::vector<CardData*> owned;
  CardGroupData* group = CardGroupData::create();
  const int cards[][3] = {{21, 12002, 7}, {22, 11002, 11}, {23, 13002, 3}};
  for (const auto& c : cards) {
    CardData* card = CardData::create();
    card->loadWithData(c[0], 0, c[1], 20, 3, 3, 100000);
    owned.push_back(card);
    ASSERT_TRUE(group->setCardPosInAutoEmbattle(c[2], c[0], false));
  }
  group->setCaptainId(21);
  BattleSetup setup = campaign(10204, 77);
  setup.cards = HeadlessBattle::cardsFromGroup(group, [&](int uid) -> CardData* {
    for (CardData* card : owned)
      if (card->getUid() == uid) return card;
    return nullptr;
  });
  ASSERT_EQ(setup.cards.size(), 3u);
  EXPECT_EQ(setup.cards[0].role, 1);
  EXPECT_EQ(setup.cards[1].pos, 11);
  setup.autoBattle = true;
  BattleOutcome outcome = HeadlessBattle::run(setup);
  EXPECT_TRUE(outcome.ended);
  EXPECT_TRUE(outcome.violations.empty());
  ASSERT_FALSE(outcome.superSkillData.empty());
  EXPECT_EQ(outcome.superSkillData[1], 21) << "the group's captain fires by itself";
}

TEST_F(BattleSimulation, OpeningStagesAreWonAndSuperSkillsWaitForEnergy) {
  // The first big map is won by the sample group alone; the automatic
  // captain's super skill fires only once the energy for it has built up.
  for (int formation : {10101, 10102, 10103, 10104}) {
    for (unsigned int seed : {1u, 2u, 3u}) {
      BattleOutcome plain = HeadlessBattle::run(campaign(formation, seed), false, false);
      EXPECT_TRUE(plain.win) << formation << "/" << seed;
      EXPECT_FALSE(plain.touchEnded) << formation << "/" << seed;
      BattleSetup setup = campaign(formation, seed);
      setup.autoBattle = true;
      BattleOutcome automatic = HeadlessBattle::run(setup, false, false);
      EXPECT_TRUE(automatic.win) << formation << "/" << seed;
      for (size_t i = 0; i < automatic.superSkillData.size(); i += 2)
        EXPECT_GE(automatic.superSkillData[i], 50) << formation << "/" << seed << ": fired on turn "
                                                   << automatic.superSkillData[i];
    }
  }
}

// Hears everything and reads the records, as a screen would.
class CountingView : public BattleViewDelegate {
 public:
  void onCardWalked(BattleCard*, int, int) override { ++walks; }
  void onSkillEffectsPlayed(BattleCardSkill*) override { ++skills; }
  void onSuperSkillFired(BattleCardSkill*) override { ++supers; }
  void onRecordShown(const SkillShowInfo& record, float) override { sum += record.getNum(); }
  void onCardTopChanged(BattleCard*, bool, int) override { ++tops; }
  int walks = 0;
  int skills = 0;
  int supers = 0;
  int tops = 0;
  long long sum = 0;
};

TEST_F(BattleSimulation, ViewDoesNotChangeTheBattle) {
  BattleSetup setup = campaign(20104, 2024);
  setup.autoBattle = true;
  BattleOutcome headless = HeadlessBattle::run(setup);
  CountingView view;
  setup.view = &view;
  BattleOutcome shown = HeadlessBattle::run(setup);
  expectSameTrace(headless, shown);
  EXPECT_GT(view.walks, 0);
  EXPECT_GT(view.supers, 0);
  EXPECT_GT(view.tops, 0);
}

}  // namespace
}  // namespace zr::test
