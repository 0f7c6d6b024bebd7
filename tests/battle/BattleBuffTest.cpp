// Buffs on a card: their life and interval, the masks, immunity and
// purification, interrupted preparation, attribute recomputation, and a
// list that changes while it runs.
// Cases: BattleBuffs.LifeAndInterval (table), BattleBuffs.ForeverStealthEndsOnlyByDamage,
// BattleBuffs.StealthWithDurationEndsOnSkillRun, BattleBuffs.ImmunityPurifiesAndBlocks,
// BattleBuffs.ImmunityBitsOutsideTheMaskAreIgnored, BattleBuffs.StunInterruptsPreparation,
// BattleBuffs.AttackRatesAddUpFromBase, BattleBuffs.HpLimitCutsHp,
// BattleBuffs.HpLimitNeverBelowOne, BattleBuffs.SpeedChangesRecomputeCooldowns, BattleBuffs.ListChangedWhileRunning,
// BattleBuffs.RemovedBuffsLiveOneMoreTick, BattleBuffs.ChangeByMissingHpFollowsEachTick.
#include <gtest/gtest.h>

#include "battle/rules/BattleCardBuff.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/support/BattleFixture.h"
#include "data/config/SkillEffectConfig.h"

namespace zr::test {
namespace {

// Puts buffs from a small table of effect rows on placed cards, advances them tick by tick and
// checks HP, attributes, masks and reported records. This helper builds the rows; the fixture
// loads them together with three card types and their skills, and its buff and tick helpers drive
// the card. A buff taken off the card stops counting at once but is deleted only when the next
// tick begins. Several tests depend on that gap, and on the protection a buff has while it counts
// as just added.
EffectRow effect(int id, int type, int duration, int interval = 0, std::vector<int> pm = {0}, int addition = 0) {
  EffectRow e;
  e.id = id;
  e.type = type;
  e.duration = duration;
  e.interval = interval;
  e.pm = std::move(pm);
  e.addition = addition;
  return e;
}

class BattleBuffs : public BattleRulesTest {
 protected:
  void SetUp() override {
    BattleRulesTest::SetUp();
    CardRow plain;
    plain.type = 101;
    plain.attack = 1000;
    plain.hp = 1000;
    plain.moveSpeed = 40;
    plain.common = 1;
    // The copies are taken once plain is filled in, so types 102 and 103 share its 1000 HP, 1000
    // attack and speed 40 and change only their skills.
    CardRow preparer = plain;
    preparer.type = 102;
    preparer.special = 2;
    SkillRow attack;
    attack.id = 1;
    // This is the 30 that SpeedChangesRecomputeCooldowns starts from.
    attack.cd = 30;
    attack.effects = {1};
    CardRow waiting = plain;
    waiting.type = 103;
    // Type 103 has no common skill, only special skill 3; it is the card that dies without being
    // really dead in ListChangedWhileRunning.
    waiting.common = 0;
    waiting.special = 3;
    SkillRow revive;
    revive.id = 3;
    revive.type = 2;
    revive.condition = 4;
    revive.conditionPm = 5;
    revive.rangeType = 0;
    revive.affectCondition = 2;
    revive.effects = {1};
    SkillRow prepared;
    prepared.id = 2;
    prepared.type = 2;
    // With preparation rounds, the first run only starts the preparation, which gives the stun
    // something to interrupt.
    prepared.prepareRounds = 3;
    prepared.effects = {1};
    // Tests refer to these rows by id. Duration -1 lasts forever, and rates count 100000 as the
    // whole, so 20000 is +20%. Row 22, for example, takes 50 HP on every third tick of a life of
    // 7. The numbers in rows 40 and 43 are the effect types they make a card immune to.
    loadBattleTables(
        {plain, preparer, waiting}, {attack, prepared, revive},
        {effect(1, 0, 0, 0, {10}), effect(20, 2, 3, 1, {50}), effect(21, 2, -1, 1, {50}), effect(22, 2, 7, 3, {50}),
         effect(23, 3, 2, 1, {40}), effect(30, 10, -1), effect(31, 10, 5), effect(40, 9, -1, 0, {6, 8}),
         effect(41, 6, 5), effect(42, 8, 5), effect(43, 9, -1, 0, {40, -1, 31, 6}), effect(50, 4, -1, 0, {1000}, 1),
         effect(51, 4, -1, 0, {20000}, 2), effect(52, 5, -1, 0, {-50000}, 2), effect(53, 4, 2, 0, {-500}, 3),
         effect(54, 4, -1, 0, {500}, 3), effect(60, 4, -1, 0, {-5000}, 3), effect(55, 4, -1, 0, {100000}, 5), effect(56, 4, -1, 0, {100000}, 6),
         effect(57, 4, -1, 0, {3000}, 7), effect(58, 4, -1, 0, {20000}, 10), effect(59, 4, -1, 0, {7}, 99),
         byMissingHp(61)});
  }

  // Flat attack of the missing HP (at least a tenth of the limit).
  static EffectRow byMissingHp(int id) {
    // The rate of 100000 adds the full missing amount: at 400 of 1000 HP the attack rises by 600.
    EffectRow e = effect(id, 4, -1, 0, {100000}, 1);
    e.formula = 5;
    return e;
  }

  // Builds a buff from the row with this id, which must be one that SetUp loaded, and hands it to
  // the card. Tests never delete the result, and must not use it after the tick that follows its
  // removal. Records go to a local list unless the caller wants to inspect them. The helper itself
  // does not ask canAddBuff, so immunity is checked separately.
  BattleCardBuff* buff(BattleCard* card, int effectId, std::vector<SkillShowInfo>* out = nullptr) {
    std::vector<SkillShowInfo> records;
    auto* b = new BattleCardBuff(card, GetSkillEffectConfig()->getDatByID(effectId), 1, 0);
    card->addBuff(b, out ? *out : records);
    return b;
  }
  // One buff tick of the card, as its run does it.
  void tick(BattleCard* card) {
    // Deleting comes first, so a buff that leaves the list during runBuff stays allocated until
    // the following tick.
    card->clearRemovingBuffs();
    card->runBuff();
  }
};

// One row: the effect put on a card with 1000 HP, how many ticks pass, and the HP and list state
// expected right after the last of them.
struct LifeCase {
  int effectId;
  int ticks;
  int expectedHp;
  bool stillOn;
};

// TEST_P needs a fixture with a parameter, so the interface is added here and the plain
// BattleBuffs tests stay free of one.
class LifeAndInterval : public BattleBuffs, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(LifeAndInterval, Fires) {
  const LifeCase& c = GetParam();
  BattleCard* card = place(101, 0, 20);
  buff(card, c.effectId);
  for (int i = 0; i < c.ticks; ++i) tick(card);
  EXPECT_EQ(card->getHP(), c.expectedHp);
  EXPECT_EQ(card->getBuffs().size(), c.stillOn ? 1u : 0u);
  EXPECT_EQ(card->checkBuff(kEffectPeriodicDamage), c.stillOn && c.effectId != 23);
}

// Each firing costs 50 HP. Effect 22 fires on ticks 3 and 6, so 1000 falls to 900, and tick 7 ends
// its life without another firing. Effect 20 fires on ticks 1 to 3 and is already off the list
// after the third, so six ticks cost no more than three.
INSTANTIATE_TEST_SUITE_P(BattleBuffs, LifeAndInterval,
                         ::testing::Values(LifeCase{20, 2, 900, true},    // duration 3, every tick
                                           LifeCase{20, 3, 850, false},   // fired three times, then left
                                           LifeCase{20, 6, 850, false},
                                           LifeCase{21, 10, 500, true},                // forever
                                           LifeCase{22, 2, 1000, true},   // interval 3: not yet
                                           LifeCase{22, 3, 950, true},    // third tick
                                           LifeCase{22, 6, 900, true},    // sixth
                                           LifeCase{22, 7, 900, false}));

TEST_F(BattleBuffs, ForeverStealthEndsOnlyByDamage) {
  BattleCard* card = place(101, 1, 5);
  place(101, 0, 15);
  buff(card, 30);
  EXPECT_TRUE(card->checkBuff(kEffectStealth));
  EXPECT_EQ(card->getStealthEffectIds().size(), 1u);
  // One tick is enough for a stealth with a duration to lose its just-added protection, as the
  // next test shows; five ticks make sure the endless one keeps it.
  for (int i = 0; i < 5; ++i) tick(card);
  // The run has to succeed, otherwise a stealth that is still there would prove nothing.
  ASSERT_TRUE(card->getCommonSkill()->run(false));
  EXPECT_TRUE(card->checkBuff(kEffectStealth)) << "it counts as just added for its whole life";
  card->damaged(1, nullptr);
  EXPECT_FALSE(card->checkBuff(kEffectStealth));
  tick(card);
  EXPECT_TRUE(card->getStealthEffectIds().empty()) << "unregistered when the buff is deleted";
}

TEST_F(BattleBuffs, StealthWithDurationEndsOnSkillRun) {
  BattleCard* card = place(101, 1, 5);
  place(101, 0, 15);
  buff(card, 31);
  ASSERT_TRUE(card->getCommonSkill()->run(false));
  EXPECT_TRUE(card->checkBuff(kEffectStealth)) << "added this tick";
  // Only one tick of the duration of 5 passes, so it is the second skill run, not expiry, that
  // ends the stealth.
  tick(card);
  ASSERT_TRUE(card->getCommonSkill()->run(false));
  EXPECT_FALSE(card->checkBuff(kEffectStealth));
}

TEST_F(BattleBuffs, ImmunityPurifiesAndBlocks) {
  BattleCard* card = place(101, 0, 20);
  buff(card, 41);
  EXPECT_TRUE(card->checkBuff(kEffectStun));
  std::vector<SkillShowInfo> records;
  buff(card, 40, &records);
  EXPECT_FALSE(card->checkBuff(kEffectStun)) << "a stun added in the same tick is purified";
  EXPECT_TRUE(card->checkBuff(kEffectImmunity));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].getWordKind(), kShowWordPurified);
  EXPECT_FALSE(card->canAddBuff(kEffectStun));
  EXPECT_FALSE(card->canAddBuff(kEffectSilence));
  EXPECT_TRUE(card->canAddBuff(kEffectRoot));
  // Each listed type sets the bit of its own number: 6 and 8 give 64 + 256 = 320.
  EXPECT_EQ(card->getImmuBuffMask(), (1 << 6) | (1 << 8));
}

// Effect 43 lists 40, -1, 31 and 6, of which only 31 and 6 fit a 32-bit mask. On x86 a shift count
// wraps at 32, so an unchecked 40 would land on bit 8 and -1 on bit 31. As bit 31 really is set
// here, a wrapped query for -1 would be refused.
TEST_F(BattleBuffs, ImmunityBitsOutsideTheMaskAreIgnored) {
  BattleCard* card = place(101, 0, 20);
  buff(card, 43);
  EXPECT_EQ(card->getImmuBuffMask(), static_cast<int>((1u << 31) | (1u << 6)));
  EXPECT_TRUE(card->canAddBuff(40));
  EXPECT_TRUE(card->canAddBuff(-1));
  EXPECT_FALSE(card->canAddBuff(31));
  EXPECT_FALSE(card->checkBuff(40));
  EXPECT_FALSE(card->checkBuff(-3));
}

TEST_F(BattleBuffs, StunInterruptsPreparation) {
  BattleCard* card = place(102, 1, 5);
  place(101, 0, 15);
  // The run reports success even though the skill has only begun to prepare.
  ASSERT_TRUE(card->getSpecialSkill()->run(false));
  EXPECT_EQ(card->getSkillPrepareState(), 1) << "a skill with preparation rounds starts preparing";
  std::vector<SkillShowInfo> records;
  buff(card, 41, &records);
  EXPECT_EQ(card->getSkillPrepareState(), 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].getWordKind(), kShowWordInterrupted);
  // Without a preparation there is nothing to interrupt.
  records.clear();
  buff(card, 42, &records);
  EXPECT_TRUE(records.empty());
}

TEST_F(BattleBuffs, AttackRatesAddUpFromBase) {
  BattleCard* card = place(101, 0, 20);
  buff(card, 50);
  buff(card, 51);
  buff(card, 52);
  // The sum is 1000 + 1000 flat + 200 - 500 = 1700. Multiplying the rates one after the other
  // would give 600 + 1000 = 1600, and applying them to the flat change as well would give 1400.
  EXPECT_EQ(card->getAttack(), 1000 + 700) << "+20% and -50% of the base, plus the flat change";
  // Recomputing again must not compound the changes.
  card->runBuffAddition();
  card->runBuffAddition();
  EXPECT_EQ(card->getAttack(), 1700);
  buff(card, 59);
  EXPECT_EQ(card->getAttack(), 1700) << "an addition kind outside 1..11 changes nothing";
}

TEST_F(BattleBuffs, HpLimitCutsHp) {
  BattleCard* card = place(101, 0, 20);
  buff(card, 53);
  EXPECT_EQ(card->getHPLimit(), 500);
  EXPECT_EQ(card->getHP(), 500);
  // Effect 53 lasts two ticks, so the second of these removes it and the limit is computed again
  // without it.
  tick(card);
  tick(card);
  EXPECT_EQ(card->getHPLimit(), 1000) << "the lowering buff expired";
  EXPECT_EQ(card->getHP(), 500) << "raising the limit leaves HP";
  buff(card, 54);
  EXPECT_EQ(card->getHPLimit(), 1500);
  EXPECT_EQ(card->getHP(), 500);
}

TEST_F(BattleBuffs, ChangeByMissingHpFollowsEachTick) {
  BattleCard* card = place(101, 0, 20);
  buff(card, 61);
  EXPECT_EQ(card->getAttack(), 1000 + 100) << "a tenth of the limit at full HP";
  card->setHP(400);
  tick(card);
  // 600 HP are missing from the limit of 1000, which is above the minimum of 100.
  EXPECT_EQ(card->getAttack(), 1000 + 600) << "recomputed after the run though no buff left";
  card->setHP(900);
  tick(card);
  EXPECT_EQ(card->getAttack(), 1000 + 100);
}

TEST_F(BattleBuffs, HpLimitNeverBelowOne) {
  BattleCard* card = place(101, 0, 20);
  buff(card, 60);
  // 1000 - 5000 would be -4000; the limit stops at 1 and HP is cut down to it.
  EXPECT_EQ(card->getHPLimit(), 1);
  EXPECT_EQ(card->getHP(), 1) << "only damage kills: the card lives on with 1 HP";
  EXPECT_FALSE(card->isDead());
}

TEST_F(BattleBuffs, SpeedChangesRecomputeCooldowns) {
  BattleCard* card = place(101, 0, 20);
  EXPECT_EQ(card->getCommonAttackCooldown(), 30);
  buff(card, 55);
  // A rate of 100000 doubles the speed, which halves the cooldown from 30 to 15.
  EXPECT_EQ(card->getCommonAttackCooldown(), 15);
  buff(card, 56);
  EXPECT_EQ(card->getMoveCooldown(), 20);
  EXPECT_EQ(card->getAdditionMoveSpeed(), 100000);
  buff(card, 57);
  EXPECT_EQ(card->getDamageReduce(), 3000);
  buff(card, 58);
  // The buff adds 20000, so the card's hit stood at 100000 without it.
  EXPECT_EQ(card->getHit(), 120000);
}

TEST_F(BattleBuffs, ListChangedWhileRunning) {
  // The periodic damage ends the stealth in the middle of the run.
  BattleCard* card = place(101, 0, 20);
  card->setHP(500);
  // The order matters: damage, stealth, heal. The damage removes the stealth just ahead of the
  // heal, so a loop that lost its place would skip the heal and end at 450 instead of 490.
  // Starting from 500 also leaves the heal room below the limit.
  buff(card, 20);
  buff(card, 30);
  buff(card, 23);
  tick(card);
  EXPECT_FALSE(card->checkBuff(kEffectStealth));
  EXPECT_EQ(card->getHP(), 500 - 50 + 40) << "the buff after the removed one still ran";
  EXPECT_EQ(card->getBuffs().size(), 2u);

  // A card that dies to its poison and waits to come back sends its other
  // buffs away: they must not fire in the run that killed it.
  BattleCard* dying = place(103, 0, 30);
  // 40 HP is less than the 50 of one firing, so the first buff kills the card while the heal of 40
  // is still waiting its turn.
  dying->setHP(40);
  buff(dying, 20);
  buff(dying, 23);
  tick(dying);
  EXPECT_TRUE(dying->isDead());
  EXPECT_FALSE(dying->isRealDead());
  EXPECT_EQ(dying->getHP(), 0) << "the heal left the list with the death and did not fire";
  EXPECT_TRUE(dying->getBuffs().empty());
}

TEST_F(BattleBuffs, RemovedBuffsLiveOneMoreTick) {
  BattleCard* card = place(101, 0, 20);
  BattleCardBuff* stun = buff(card, 41);
  // With true as second argument, buffs added in this same tick are removed too. The result tells
  // whether anything was removed, so the repeated call below returns false.
  EXPECT_TRUE(card->clearBuffByEffectTypeMask(1 << kEffectStun, true));
  EXPECT_FALSE(card->checkBuff(kEffectStun));
  EXPECT_EQ(stun->getEffectType(), kEffectStun) << "still valid until the next buff tick";
  EXPECT_FALSE(stun->isOnCard());
  EXPECT_FALSE(card->clearBuffByEffectTypeMask(1 << kEffectStun, true));
  BattleCardBuff* fresh = buff(card, 41);
  EXPECT_FALSE(card->clearBuffByEffectTypeMask(1 << kEffectStun, false)) << "just added buffs are spared";
  EXPECT_TRUE(fresh->isOnCard());
  tick(card);
  // The tick in between ended the protection, so the call that spared this buff before now removes
  // it.
  EXPECT_TRUE(card->clearBuffByEffectTypeMask(1 << kEffectStun, false));
}

}  // namespace
}  // namespace zr::test
