// The battle's turn logic: energies, the end rules of every battle type at
// their boundaries, the end-of-battle call sequence, break-throughs and
// scores, id counters and the super-skill record and replay list.
// Cases: GameLogic.InitAndReset, GameLogic.EnergyRisesAndClamps,
// GameLogic.NormalBattleEndsAtTurnLimit (table), GameLogic.CallsAroundTheEnd,
// GameLogic.BreakThroughLosesNormalBattle, GameLogic.LadderEndRules (table),
// GameLogic.RecordPairsAreConsumedInOrder, GameLogic.RecordEdgeCases.
#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"
#include "engine/Array.h"
#include "engine/Integer.h"
#include "engine/String.h"

namespace zr::test {
namespace {

// Drives the turn logic tick by tick and checks energy, end rules, scores and the super-skill
// record. The base SetUp installs a private environment and a recording view and starts a normal
// battle; this one then loads a single plain card. Tests place cards, call tick() or runTo() and
// read the state back from the shared GameLogic. In a normal battle an enemy must be alive, or the
// battle is won and the turns stop, which is why most tests first place one at position 40.
class GameLogicTest : public BattleRulesTest {
 protected:
  void SetUp() override {
    BattleRulesTest::SetUp();
    CardRow plain;
    plain.type = 101;
    // It steps once and then waits far longer than any battle lasts.
    plain.moveSpeed = 100000;
    plain.moveGcd = 0;
    loadBattleTables({plain}, {}, {});
  }

  GameLogic* logic() { return GetGameLogic(); }
  // Returns what runGameLogic returns, which is not whether the battle has ended: it turns true
  // only some calls after the end. The end itself is reported through justEnded, on one call only.
  bool tick(bool* justEnded = nullptr) {
    bool ended = false;
    bool result = logic()->runGameLogic(0.1f, ended);
    if (justEnded) *justEnded = ended;
    return result;
  }
  // Runs ticks until the turn counter reaches turn.
  void runTo(int turn) {
    while (logic()->getTurn() < turn && !logic()->isEnd()) tick();
  }
};

TEST_F(GameLogicTest, InitAndReset) {
  // Set before initWithType on purpose: the speed has to survive both that call and the reset
  // below.
  logic()->setBattleSpeed(2);
  logic()->initWithType(kBattleTypePvp);
  EXPECT_EQ(logic()->getBattleEnergy(), 12000);
  EXPECT_EQ(logic()->getEnemyBattleEnergy(), 12000);
  EXPECT_EQ(logic()->getBattleTurnLimit(), 600);
  EXPECT_DOUBLE_EQ(logic()->getDamageFactor(), 0.25);
  EXPECT_DOUBLE_EQ(logic()->getHealFactor(), 0.5);
  EXPECT_FALSE(logic()->needSendNormalBattleEnd());
  EXPECT_EQ(logic()->getOnlyId(), 1);
  EXPECT_EQ(logic()->getOnlyId(), 2);
  // The uid comes first and the turn second. The entry is there only so that the reset has
  // something to clear.
  logic()->addSuperSkillData(7, 3);
  logic()->setIsRecord(true);
  logic()->reset();
  EXPECT_EQ(logic()->getBattleType(), kBattleTypePvp) << "the type survives a reset";
  EXPECT_EQ(logic()->getBattleSpeed(), 2) << "and so does the speed";
  EXPECT_EQ(logic()->getBattleEnergy(), 0);
  EXPECT_EQ(logic()->getOnlyId(), 1);
  EXPECT_TRUE(logic()->getSuperSkillData().empty());
  EXPECT_FALSE(logic()->getIsRecord());
  EXPECT_EQ(logic()->getFreeSuperSkillCount(), 1);
  EXPECT_FLOAT_EQ(logic()->getTickInterval(), 0.05f) << "speed 2 ticks twice a tenth of a second";
  // Pairs of battle type and turn limit; type 3 gets a limit of 0.
  const int limits[][2] = {{1, 1200}, {2, 1800}, {100, 600}, {3, 0}};
  for (const auto& l : limits) {
    logic()->initWithType(l[0]);
    EXPECT_EQ(logic()->getBattleTurnLimit(), l[1]);
  }
  logic()->setBattleSpeed(1);
  EXPECT_FLOAT_EQ(logic()->getTickInterval(), 0.1f);
  logic()->setBattleSpeed(0);
  EXPECT_FLOAT_EQ(logic()->getTickInterval(), 0.1f) << "a speed below 1 never stops the clock";
  // The logic object is shared and keeps its speed through init and reset, so a changed speed
  // would leak into later tests.
  logic()->setBattleSpeed(1);
}

TEST_F(GameLogicTest, EnergyRisesAndClamps) {
  place(101, 0, 40);
  tick();
  EXPECT_EQ(logic()->getBattleEnergy(1), 100);
  EXPECT_EQ(logic()->getBattleEnergy(0), 100);
  // The amount comes first and the camp second, while setBattleEnergy takes the camp first. Taking
  // 500 from 100 stops at 0.
  logic()->reduceBattleEnergy(500, 1);
  EXPECT_EQ(logic()->getBattleEnergy(1), 0);
  // One tick adds 100, so 29950 would become 30050 and is cut to 30000.
  logic()->setBattleEnergy(0, 29950);
  tick();
  EXPECT_EQ(logic()->getBattleEnergy(0), 30000);
  tick();
  EXPECT_EQ(logic()->getBattleEnergy(0), 30000);
  logic()->reduceBattleEnergy(-50000, 0);
  EXPECT_EQ(logic()->getBattleEnergy(0), 30000) << "a negative cost cannot push energy past its limit";
}

// One run of a normal battle: when the enemy dies, and the state expected after it.
struct LimitCase {
  int killOnTurn;  // 0: never
  bool ended;
  bool win;
  int endTurn;
};

class NormalBattleEnd : public GameLogicTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(NormalBattleEnd, AtTurnLimit) {
  const LimitCase& c = GetParam();
  BattleCard* enemy = place(101, 0, 40);
  // The bound of 1300 lies above the last expected turn, 1201, so a battle that fails to end gives
  // a failed check and not an endless loop.
  while (!logic()->isEnd() && logic()->getTurn() < 1300) {
    // Kills before the tick that makes the turn: for killOnTurn 5 the blow falls at turn 4, and
    // the next tick counts turn 5 and finds no enemy.
    if (c.killOnTurn && logic()->getTurn() + 1 == c.killOnTurn) enemy->damaged(1000000, nullptr);
    tick();
  }
  EXPECT_EQ(logic()->isEnd(), c.ended);
  EXPECT_EQ(logic()->isWin(), c.win);
  EXPECT_EQ(logic()->getTurn(), c.endTurn);
}

INSTANTIATE_TEST_SUITE_P(GameLogic, NormalBattleEnd,
                         ::testing::Values(LimitCase{1200, true, true, 1200},  // enemies dead on the last turn: a win
                                           LimitCase{0, true, false, 1201},    // still running after 1200: a loss
                                           LimitCase{5, true, true, 5}));

TEST_F(GameLogicTest, CallsAroundTheEnd) {
  BattleCard* enemy = place(101, 0, 40);
  tick();
  enemy->damaged(1000000, nullptr);
  bool justEnded = false;
  // The ending call still returns false, so a caller that loops until true keeps calling for a
  // while after the end.
  EXPECT_FALSE(tick(&justEnded));
  EXPECT_TRUE(justEnded) << "the call whose tick ends the battle";
  int turn = logic()->getTurn();
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(tick(&justEnded)) << i;
    EXPECT_FALSE(justEnded);
  }
  EXPECT_TRUE(tick(&justEnded)) << "the eleventh call after the ending one";
  EXPECT_FALSE(justEnded);
  EXPECT_TRUE(tick(&justEnded));
  EXPECT_EQ(logic()->getTurn(), turn) << "no tick runs after the end";
}

TEST_F(GameLogicTest, BreakThroughLosesNormalBattle) {
  place(101, 0, 40);
  // Camp 0 reaches the player's end in lane 3. In a normal battle this ends the fight at once,
  // without a tick, and the view gets no ladder callback.
  logic()->touchEnd(0, 3);
  EXPECT_TRUE(logic()->isEnd());
  EXPECT_TRUE(logic()->isTouchEnd());
  EXPECT_FALSE(logic()->isWin());
  EXPECT_EQ(GameLogic::sLastLoseRow, 3);
  EXPECT_TRUE(view.reachedEnd.empty());
}

// Scores and survivors at the start, the turn to run to, and the expected result; name only labels
// a failure.
struct LadderCase {
  const char* name;
  int playerScore;
  int enemyScore;
  bool enemyAlive;
  bool playerAlive;
  int runTo;
  bool ended;
  bool win;
};

class LadderEnd : public GameLogicTest, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(LadderEnd, Rules) {
  const LadderCase& c = GetParam();
  // Comes before placing cards, because starting a battle rebuilds the field and loses what stood
  // on it.
  logic()->initWithType(kBattleTypePvp);
  if (c.enemyAlive) place(101, 0, 45);
  if (c.playerAlive) place(101, 1, 0);
  // In this battle type a break-through scores for the camp that made it and does not end the
  // battle. The remainder keeps the lane within 0 to 4.
  for (int i = 0; i < c.playerScore; ++i) logic()->touchEnd(1, i % 5);
  for (int i = 0; i < c.enemyScore; ++i) logic()->touchEnd(0, i % 5);
  EXPECT_EQ(view.reachedEnd.size(), static_cast<size_t>(c.playerScore + c.enemyScore));
  runTo(c.runTo);
  EXPECT_EQ(logic()->isEnd(), c.ended) << c.name;
  EXPECT_EQ(logic()->isWin(), c.win) << c.name;
}

// Turn 600 is the last within the limit and 601 the first past it. A wiped side ends the battle
// early only if the scores differ or the field is empty; level scores never win.
INSTANTIATE_TEST_SUITE_P(
    GameLogic, LadderEnd,
    ::testing::Values(LadderCase{"level scores, enemy wiped: goes on", 2, 2, false, true, 600, false, false},
                      LadderCase{"level scores at turn 601: a loss", 2, 2, false, true, 601, true, false},
                      LadderCase{"enemy wiped, player ahead", 3, 2, false, true, 1, true, true},
                      LadderCase{"player wiped, enemy ahead", 0, 1, true, false, 1, true, false},
                      LadderCase{"empty field, player ahead", 1, 0, false, false, 1, true, true},
                      LadderCase{"empty field, level", 1, 1, false, false, 1, true, false},
                      LadderCase{"both alive, player ahead", 4, 0, true, true, 600, false, false}));

TEST_F(GameLogicTest, RecordPairsAreConsumedInOrder) {
  place(101, 0, 40);
  // The list holds pairs of turn and uid: 1001 and 1002 on turn 5, then 1001 again on turn 9.
  logic()->parseRecordSuperSkillData(std::vector<int>{5, 1001, 5, 1002, 9, 1001});
  runTo(4);
  EXPECT_FALSE(logic()->checkRunSuperSkill(1001)) << "its turn has not come";
  runTo(5);
  // A refused check consumes nothing, so 1001 can still be taken right after it. Only the pair at
  // the front can match.
  EXPECT_FALSE(logic()->checkRunSuperSkill(1002)) << "card 1001 is next";
  EXPECT_TRUE(logic()->checkRunSuperSkill(1001));
  EXPECT_TRUE(logic()->checkRunSuperSkill(1002));
  // The next pair for 1001 belongs to turn 9, so it is refused on turn 5.
  EXPECT_FALSE(logic()->checkRunSuperSkill(1001));
  EXPECT_EQ(logic()->getReplayPairsLeft(), 1);
  runTo(9);
  EXPECT_TRUE(logic()->checkRunSuperSkill(1001));
  EXPECT_FALSE(logic()->checkRunSuperSkill(1001));
  EXPECT_EQ(logic()->getReplayPairsLeft(), 0);
}

TEST_F(GameLogicTest, RecordEdgeCases) {
  place(101, 0, 40);
  // The parser takes an int vector or an engine array; the cast chooses the array form.
  logic()->parseRecordSuperSkillData(static_cast<const engine::Array*>(nullptr));
  EXPECT_EQ(logic()->getReplayPairsLeft(), 0);
  engine::Array* record = engine::Array::create();
  // Numbers may arrive as strings or as Integers, so both kinds are mixed in one pair.
  record->addObject(engine::String::create("1"));
  record->addObject(engine::Integer::create(77));
  record->addObject(engine::String::create("2"));  // a turn without its uid
  logic()->parseRecordSuperSkillData(record);
  runTo(1);
  EXPECT_TRUE(logic()->checkRunSuperSkill(77));
  runTo(2);
  // Asks for uid 0, which a parser that filled the missing uid with zero would accept.
  EXPECT_FALSE(logic()->checkRunSuperSkill(0)) << "a dangling value is no pair";
  // The call takes uid, then turn, but the list stores the turn first, the order the replay parser
  // reads.
  logic()->addSuperSkillData(11, 4);
  logic()->addSuperSkillData(12, 6);
  EXPECT_EQ(logic()->getSuperSkillData(), (std::vector<int>{4, 11, 6, 12}));
  engine::Array* sent = logic()->getSuperSkillDataArray();
  // Guards the access to index 3 below.
  ASSERT_EQ(sent->count(), 4u);
  EXPECT_EQ(static_cast<engine::Integer*>(sent->objectAtIndex(3))->getValue(), 12);
}

}  // namespace
}  // namespace zr::test
