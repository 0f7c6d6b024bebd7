// Super skills: the refusal codes of the status, the player's order, the
// automatic captain, the hired friend's free super skill, replays of the
// record, the ladder's captains, and what a tap on a card opens.
// Cases: SuperSkill.Status (table), SuperSkill.OrderFiresOnNextPostRunAndIsRecorded,
// SuperSkill.AutoBattleCaptainFires, SuperSkill.FailedAttemptLeavesNoTrace,
// SuperSkill.FailedLadderAttemptCountsAsItRan,
// SuperSkill.ReplayConsumesPairWithoutFiring, SuperSkill.TutorialStepZeroCostsNothing,
// SuperSkill.ShowDetailThresholds, SuperSkill.ShowDetailComparesTheTableCost,
// SuperSkill.FreeSuperSkillOfTheFriend,
// SuperSkill.FreeSuperSkillReplayedOnItsTurn, SuperSkill.LadderCaptainFiresByItself,
// SuperSkill.SuperSkillStepRunsInTheTickOfSteppingOff.
#include <gtest/gtest.h>

#include "battle/rules/BattleCardBuff.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/support/BattleFixture.h"
#include "data/config/SkillEffectConfig.h"

namespace zr::test {
namespace {

// Column 1 and column 3 of the same row, as camp 1 and camp 0 face each other.
const int kCaster = BattleMap::getPos(1, 2);
const int kEnemyPos = BattleMap::getPos(3, 2);

// Sets up hero cards that differ only in their super skill, and drives whole battle ticks to see
// when that skill fires. One tick is one turn and adds 100 energy to what the camp has before the
// super skill step, so expected values read as start + 100 - cost. A normal battle starts with no
// energy and the ladder with 12000, which is why only tests outside the ladder set it by hand.
class SuperSkill : public BattleRulesTest {
 protected:
  void SetUp() override {
    BattleRulesTest::SetUp();
    CardRow hero;
    hero.type = 401;
    hero.super = 10;
    // Fast enough to leave the field from column 9 within one tick, which the last test relies on.
    // In the other tests an enemy in the row or a missing tick keeps the hero in place.
    hero.moveSpeed = 100000;
    CardRow missing = hero;
    missing.type = 402;
    // No skill row has id 999, so this card names a super skill that cannot be found, unlike the
    // plain card below, which has none at all.
    missing.super = 999;
    CardRow fumbler = hero;
    fumbler.type = 403;
    fumbler.super = 11;
    CardRow dear = hero;
    dear.type = 404;
    dear.super = 12;
    CardRow plain = hero;
    plain.type = 101;
    plain.super = 0;
    SkillRow strike;
    strike.id = 10;
    strike.type = 5;
    strike.gcd = 4;
    strike.costEnergy = 5000;
    strike.effects = {1};
    SkillRow fumble = strike;
    fumble.id = 11;
    // This kind of lock draws a random number, so a failed attempt has something to put back.
    fumble.lock = 2;
    fumble.affectTargetType = 1;  // locks an enemy cell, then looks for its own camp there
    CardRow self = hero;
    self.type = 405;
    self.super = 13;
    SkillRow selfish = strike;
    selfish.id = 13;
    // Reaches the caster's own camp, so it finds a target even with no enemy in the row.
    selfish.rangeType = 0;
    selfish.affectTargetType = 1;
    selfish.affectCondition = 2;
    SkillRow costly = strike;
    costly.id = 12;
    costly.costEnergy = 10000;
    EffectRow hit;
    hit.id = 1;
    hit.pm = {100};
    EffectRow stun;
    stun.id = 2;
    stun.type = 6;
    stun.duration = 50;
    loadBattleTables({hero, missing, fumbler, dear, plain, self}, {strike, fumble, costly, selfish}, {hit, stun});
  }

  // Adds the stun directly with a duration of 50, much longer than the few ticks any test here
  // runs.
  void stun(BattleCard* card) {
    std::vector<SkillShowInfo> records;
    card->addBuff(new BattleCardBuff(card, GetSkillEffectConfig()->getDatByID(2), 1, 0), records);
  }
  // The plain card has no super skill of its own, so it cannot fire back and disturb the HP or
  // energy being checked, even in the ladder.
  BattleCard* enemy() { return place(101, 0, kEnemyPos); }
  // Runs one turn of 0.1 seconds. The tests look at the state afterwards and ignore both the
  // result and the end flag.
  bool tick() {
    bool justEnded = false;
    return GetGameLogic()->runGameLogic(0.1f, justEnded);
  }
};

// One row of the status table. Apart from the names, the fields are the inputs of the check, and
// expected is the refusal code, with 0 for usable.
struct StatusCase {
  const char* name;
  int type;
  int camp;
  int pos;
  int role;
  int battleType;
  int tutorialStep;
  int assistant;  // 0 none, 1 friend, 2 stranger
  int energy;
  bool stunned;
  bool withEnemy;
  bool forceDisable;
  int expected;
};

// Joins the tables of the fixture with the parameter, so each row runs as a separate test in a
// fresh battle.
class Status : public SuperSkill, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(Status, Refusal) {
  const StatusCase& c = GetParam();
  startBattle(c.battleType);
  env.setTutorialStep(c.tutorialStep);
  // Turns the single number of the table into flags: 1 gives an assistant who is a friend, 2 one
  // who is a stranger, and 0 clears them all.
  env.setAssistant(c.assistant != 0, c.assistant == 2, c.assistant != 0);
  // The opponent goes to the other camp and stands in the card's row: at column 3 for a card of
  // camp 1, at column 0 for one of camp 0.
  if (c.withEnemy) place(101, c.camp == 1 ? 0 : 1, c.camp == 1 ? kEnemyPos : BattleMap::getPos(0, 2));
  BattleCard* card = place(c.type, c.camp, c.pos, c.role);
  card->setForceDisableSuperSkill(c.forceDisable);
  if (c.stunned) stun(card);
  // Energy is kept per camp, so it goes to the camp of the card under test; an enemy card would
  // otherwise be judged by an empty store.
  GetGameLogic()->setBattleEnergy(c.camp, c.energy);
  int before = reads();
  card->refreshSuperSkillStatus();
  EXPECT_EQ(card->getUseSuperSkillStatus(), c.expected) << c.name;
  // The status is refreshed apart from any firing. If it drew numbers, a battle and its replay
  // could drift apart.
  EXPECT_EQ(reads(), before) << "the status draws no number";
}

// The first row is a usable card, and most others change one or two things from it to reach one
// code. Where several reasons could apply, the expected code also fixes which check wins: the row
// with a missing skill gives 8, not 9, even though no target could be found for it either. Add new
// cases in the same way, starting from the usable row.
INSTANTIATE_TEST_SUITE_P(
    SuperSkill, Status,
    ::testing::Values(
        StatusCase{"usable", 401, 1, kCaster, 0, 1, 9, 0, 5000, false, true, false, 0},
        StatusCase{"switched off", 401, 1, kCaster, 0, 1, 9, 0, 5000, false, true, true, 1},
        StatusCase{"enemy card", 401, 0, kEnemyPos, 0, 1, 9, 0, 5000, false, true, false, 2},
        StatusCase{"enemy card in the ladder", 401, 0, kEnemyPos, 0, 100, 9, 0, 5000, false, true, false, 0},
        StatusCase{"no super skill", 101, 1, kCaster, 0, 1, 9, 0, 5000, false, true, false, 3},
        StatusCase{"off the play area", 401, 1, BattleMap::getPos(11, 2), 0, 1, 9, 0, 5000, false, true, false, 4},
        StatusCase{"tutorial step 1", 401, 1, kCaster, 0, 1, 1, 0, 5000, false, true, false, 5},
        StatusCase{"friend in tutorial step 1", 401, 1, kCaster, 2, 1, 1, 1, 5000, false, true, false, 0},
        StatusCase{"friend without assistant", 401, 1, kCaster, 2, 1, 9, 0, 5000, false, true, false, 5},
        StatusCase{"friend is a stranger", 401, 1, kCaster, 2, 1, 9, 2, 5000, false, true, false, 5},
        StatusCase{"row missing", 402, 1, kCaster, 0, 1, 9, 0, 5000, false, true, false, 8},
        StatusCase{"energy short by one", 401, 1, kCaster, 0, 1, 9, 0, 4999, false, true, false, 6},
        StatusCase{"tutorial step 0 costs nothing", 401, 1, kCaster, 0, 1, 0, 0, 0, false, true, false, 0},
        StatusCase{"stunned", 401, 1, kCaster, 0, 1, 9, 0, 5000, true, true, false, 7},
        StatusCase{"no target", 401, 1, kCaster, 0, 1, 9, 0, 5000, false, false, false, 9},
        StatusCase{"no target for its own camp", 403, 1, kCaster, 0, 1, 9, 0, 5000, false, true, false, 9}));

TEST_F(SuperSkill, OrderFiresOnNextPostRunAndIsRecorded) {
  BattleCard* foe = enemy();
  BattleCard* hero = place(401, 1, kCaster, kCardRoleNormal, 7);
  GetGameLogic()->setBattleEnergy(1, 6000);
  hero->refreshSuperSkillStatus();
  ASSERT_EQ(hero->getUseSuperSkillStatus(), 0);
  hero->useSuperSkillNextRound();
  // The order alone changes nothing; the skill fires inside this tick, after the turn's energy has
  // been added: 6000 + 100 - 5000 leaves 1100.
  tick();
  EXPECT_EQ(foe->getHP(), 900);
  EXPECT_EQ(GetGameLogic()->getBattleEnergy(1), 6100 - 5000);
  // Records are flat pairs of turn and card id: on turn 1 the card with id 7 fired.
  EXPECT_EQ(GetGameLogic()->getSuperSkillData(), (std::vector<int>{1, 7}));
  EXPECT_EQ(view.superSkills.size(), 1u) << "queued for the screen";
  EXPECT_EQ(view.skillsPlayed, 0) << "the screen presents it, not the skill";
  EXPECT_EQ(hero->getGcd(), 4);
  EXPECT_FALSE(hero->willUseSuperSkillNextRound());
  tick();
  EXPECT_EQ(foe->getHP(), 900) << "one order, one firing";
}

TEST_F(SuperSkill, AutoBattleCaptainFires) {
  BattleCard* foe = enemy();
  place(401, 1, kCaster, kCardRoleCaptain, 3);
  BattleCard* other = place(401, 1, BattleMap::getPos(1, 1), kCardRoleNormal, 4);
  GetGameLogic()->setAutoBattle(true);
  // With the tick's 100 this makes 10000, enough for two super skills. The second card is
  // therefore not held back by energy.
  GetGameLogic()->setBattleEnergy(1, 9900);
  tick();
  EXPECT_EQ(foe->getHP(), 900);
  EXPECT_EQ(GetGameLogic()->getSuperSkillData(), (std::vector<int>{1, 3})) << "only the captain fires by itself";
  // Code 9 means no target: this card stands in row 1 while the enemy is in row 2.
  EXPECT_EQ(other->getUseSuperSkillStatus(), 9);
}

TEST_F(SuperSkill, FailedAttemptLeavesNoTrace) {
  enemy();
  BattleCard* card = place(403, 1, kCaster);
  GetGameLogic()->setBattleEnergy(1, 8000);
  card->startSkillPrepare();
  setRandom({5, 6, 7});
  // One number is read before the attempt, so the check below can tell a return to the earlier
  // position, 1, from a reset to 0.
  GetGameLogic()->getRandomNum();
  EXPECT_FALSE(card->useSuperSkill());
  // An order that fails is not recorded, so a replay would never make this attempt. A number left
  // drawn here would shift all later rolls of the replay against the original battle.
  EXPECT_EQ(reads(), 1) << "the number its random lock drew is put back";
  EXPECT_EQ(card->getSkillPrepareState(), 1) << "its preparation is untouched";
  EXPECT_EQ(GetGameLogic()->getBattleEnergy(1), 8000);
  EXPECT_TRUE(view.superSkills.empty());
}

TEST_F(SuperSkill, FailedLadderAttemptCountsAsItRan) {
  // A ladder captain's attempts are no orders: its replay makes them too.
  startBattle(kBattleTypePvp);
  enemy();
  BattleCard* card = place(403, 1, kCaster, kCardRoleCaptain);
  card->startSkillPrepare();
  setRandom({5, 6, 7});
  GetGameLogic()->getRandomNum();
  EXPECT_FALSE(card->useSuperSkill());
  // One read by the test and one by the lock. Putting it back here would be wrong, since the
  // replay repeats the attempt and draws the number as well.
  EXPECT_EQ(reads(), 2) << "the number its random lock drew stays drawn";
  EXPECT_EQ(card->getSkillPrepareState(), 0) << "the run reset the preparation";
  EXPECT_EQ(GetGameLogic()->getBattleEnergy(1), 12000);
}

TEST_F(SuperSkill, ReplayConsumesPairWithoutFiring) {
  BattleCard* foe = enemy();
  place(401, 1, kCaster, kCardRoleNormal, 7);
  GetGameLogic()->setIsRecord(true);
  // Two pairs, for turn 1 and turn 2, both naming card 7.
  GetGameLogic()->parseRecordSuperSkillData(std::vector<int>{1, 7, 2, 7});
  tick();
  EXPECT_EQ(foe->getHP(), 1000) << "energy short on turn 1: the pair goes unused";
  // The first pair is dropped once its turn has passed, whether or not the skill could fire. If it
  // stayed at the front, it would block the pair for turn 2.
  EXPECT_EQ(GetGameLogic()->getReplayPairsLeft(), 1);
  GetGameLogic()->setBattleEnergy(1, 6000);
  tick();
  EXPECT_EQ(foe->getHP(), 900);
  EXPECT_EQ(GetGameLogic()->getReplayPairsLeft(), 0);
  EXPECT_TRUE(GetGameLogic()->getSuperSkillData().empty()) << "a replay records nothing";
}

TEST_F(SuperSkill, TutorialStepZeroCostsNothing) {
  env.setTutorialStep(0);
  BattleCard* foe = enemy();
  BattleCard* hero = place(401, 1, kCaster, kCardRoleNormal, 7);
  hero->useSuperSkillNextRound();
  tick();
  EXPECT_EQ(foe->getHP(), 900);
  // Only the 100 of the tick is there: the skill neither needed its 5000 nor took anything.
  EXPECT_EQ(GetGameLogic()->getBattleEnergy(1), 100);
}

TEST_F(SuperSkill, ShowDetailThresholds) {
  enemy();
  BattleCard* card = place(404, 1, kCaster);
  // The card's super skill costs 10000. With 3999 it is 6001 short and a tap opens the details;
  // with 4000 it is exactly 6000 short, so the tap is answered with a toast about the missing
  // energy instead.
  GetGameLogic()->setBattleEnergy(1, 3999);
  EXPECT_TRUE(card->canShowDetail()) << "more than 6000 short";
  EXPECT_TRUE(view.toasts.empty());
  GetGameLogic()->setBattleEnergy(1, 4000);
  EXPECT_FALSE(card->canShowDetail());
  EXPECT_EQ(view.toasts, (std::vector<std::string>{"AngerNotEnough"}));
  card->setForceDisableSuperSkill(true);
  EXPECT_FALSE(card->canShowDetail());
  EXPECT_EQ(view.toasts.size(), 1u) << "no toast for a switched-off super skill";
  BattleCard* plain = place(101, 1, BattleMap::getPos(0, 0));
  // A card without a super skill has nothing to fire, so a tap opens its details whatever the
  // energy is.
  EXPECT_TRUE(plain->canShowDetail());
  GetGameLogic()->setIsRecord(true);
  // During a replay the details open even for the card switched off above, since taps give no
  // orders there.
  EXPECT_TRUE(card->canShowDetail());
}

TEST_F(SuperSkill, ShowDetailComparesTheTableCost) {
  // While the tutorial makes the super skill free to fire, a tap still weighs
  // the energy against its cost in the skill table.
  env.setTutorialStep(0);
  enemy();
  BattleCard* card = place(404, 1, kCaster);
  GetGameLogic()->setBattleEnergy(1, 3999);
  EXPECT_TRUE(card->canShowDetail()) << "10000 costs more than 3999 + 6000";
  EXPECT_TRUE(view.toasts.empty());
  GetGameLogic()->setBattleEnergy(1, 4000);
  EXPECT_FALSE(card->canShowDetail());
  EXPECT_EQ(view.toasts, (std::vector<std::string>{"AngerNotEnough"}));
}

TEST_F(SuperSkill, FreeSuperSkillOfTheFriend) {
  env.setAssistant(true, false, true);
  BattleCard* foe = enemy();
  BattleCard* friendCard = place(401, 1, kCaster, kCardRoleFriend, 9);
  EXPECT_TRUE(friendCard->canUseFreeSuperSkill());
  friendCard->useFreeSkillNextRound();
  EXPECT_TRUE(friendCard->willUseFreeSuperSkillNextRound());
  tick();
  EXPECT_EQ(foe->getHP(), 900) << "fired without energy";
  // The 100 is the tick's own gain; the free skill leaves the camp's energy alone.
  EXPECT_EQ(GetGameLogic()->getBattleEnergy(1), 100);
  EXPECT_EQ(GetGameLogic()->getFreeSuperSkillCount(), 0);
  // The turn is kept apart from the list of orders, which stays empty. A replay gets it through
  // setRecordFreeFriendSkillTurn, as the next test does.
  EXPECT_EQ(GetGameLogic()->getFreeFriendSkillTurn(), 1);
  EXPECT_EQ(env.getFreeSuperUses(), 1);
  EXPECT_TRUE(GetGameLogic()->getSuperSkillData().empty());
  EXPECT_FALSE(friendCard->canUseFreeSuperSkill());

  stun(friendCard);
  // The free use is spent and the card is stunned, so this order is answered with a toast and
  // nothing is queued for the next round.
  friendCard->useFreeSkillNextRound();
  EXPECT_EQ(view.toasts, (std::vector<std::string>{"AngerNotLimit"}));
  EXPECT_FALSE(friendCard->willUseFreeSuperSkillNextRound());
}

TEST_F(SuperSkill, FreeSuperSkillReplayedOnItsTurn) {
  BattleCard* foe = enemy();
  place(401, 1, kCaster, kCardRoleFriend, 9);
  GetGameLogic()->setIsRecord(true);
  // Nothing may happen on turns 1 and 2. By turn 3 the camp has only 300 energy, so the hit can
  // only come from the free skill.
  GetGameLogic()->setRecordFreeFriendSkillTurn(3);
  tick();
  tick();
  EXPECT_EQ(foe->getHP(), 1000);
  tick();
  EXPECT_EQ(foe->getHP(), 900) << "no assistant is needed to replay it";
}

TEST_F(SuperSkill, LadderCaptainFiresByItself) {
  startBattle(kBattleTypePvp);
  BattleCard* foe = enemy();
  place(401, 1, kCaster, kCardRoleCaptain, 2);
  BattleCard* normal = place(401, 1, BattleMap::getPos(1, 3), kCardRoleNormal, 3);
  normal->useSuperSkillNextRound();
  EXPECT_FALSE(normal->willUseSuperSkillNextRound()) << "no orders in the ladder";
  tick();
  // The ladder cuts a super skill's 100 to 12: half for the super skill, a quarter for the ladder,
  // fraction dropped.
  EXPECT_EQ(foe->getHP(), 1000 - 12);
  EXPECT_EQ(GetGameLogic()->getBattleEnergy(1), 12100 - 5000);
  // The captain fires by rule and not by order, so there is nothing to record; a replay reaches
  // the same decision by itself.
  EXPECT_TRUE(GetGameLogic()->getSuperSkillData().empty());
}

TEST_F(SuperSkill, SuperSkillStepRunsInTheTickOfSteppingOff) {
  startBattle(kBattleTypePvp);
  // The enemy stands in row 0, so nothing in row 2 stops the captain on its way off the field.
  place(101, 0, BattleMap::getPos(5, 0));
  BattleCard* captain = place(405, 1, BattleMap::getPos(9, 2), kCardRoleCaptain, 2);
  tick();
  EXPECT_TRUE(captain->hasSteppedOff());
  EXPECT_EQ(GetGameLogic()->getPlayerScore(), 1);
  // The skill fires in the same tick in which the card leaves. Skipping cards that have just
  // stepped off would keep the energy at 12100 and change the result of the battle.
  EXPECT_EQ(GetGameLogic()->getBattleEnergy(1), 12100 - 5000) << "alive with a super skill: its step still runs";
  ASSERT_EQ(view.superSkills.size(), 1u);
  EXPECT_EQ(view.superSkills[0]->getSkillOwner(), captain);
  tick();
  EXPECT_EQ(view.superSkills.size(), 1u) << "off the field it never ticks again";
}

}  // namespace
}  // namespace zr::test
