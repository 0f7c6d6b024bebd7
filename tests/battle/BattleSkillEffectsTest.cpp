// Skills applying each effect kind, with the random numbers they draw and
// the records they leave.
// Cases: SkillEffects.DamageHitsAndRecords, SkillEffects.CritDoublesDamage,
// SkillEffects.MissStillDrawsOneNumber, SkillEffects.EffectRateZeroNeverApplies,
// SkillEffects.StealthedCommonAttackCritsWithoutDraw, SkillEffects.HealOwnCamp,
// SkillEffects.BlinkStopsBeforeOccupiedCell, SkillEffects.ReviveHealRaisesDeadCard,
// SkillEffects.DrainHealsCasterFirstRecord, SkillEffects.ByHpLimit,
// SkillEffects.ImmuneTargetGetsOnlyAWord, SkillEffects.ReflectBackAtLeastOne,
// SkillEffects.ReflectShare, SkillEffects.RepeatedWavesAndDelays, SkillEffects.EveryRecordOfAWaveTakesItsDelay,
// SkillEffects.RandomEffectDrawsOnce, SkillEffects.LadderFactors, SkillEffects.NoTargetNoRun,
// SkillEffects.CostHpAndRages, SkillEffects.RepeatsAreBounded, SkillEffects.NegativeHealHealsNothing,
// SkillEffects.ExtremeHitAndDodgeDoNotOverflow.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "battle/rules/BattleCardBuff.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/support/BattleFixture.h"
#include "data/config/SkillEffectConfig.h"

namespace zr::test {
namespace {

// Builds one small table of cards, skills and effects in SetUp, then lets each test run a single
// skill between two cards and compare the HP, the show records and the count of random numbers
// read. Cards here have 1000 HP and effect 1 takes 100, so the expected values can be worked out
// by hand. A test calls placePair first, adds any buffs, scripts the random numbers, and only then
// runs the skill, because the scripted numbers are used up in the order the rules ask for them.
class SkillEffects : public BattleRulesTest {
 protected:
  void SetUp() override {
    BattleRulesTest::SetUp();
    CardRow caster;
    caster.type = 301;
    caster.attack = 200;
    CardRow target = caster;
    target.type = 302;
    CardRow mage = caster;
    mage.type = 304;
    mage.cardClass = 4;
    // Builds an effect row with the fields that most rows need; the rest is set by position
    // further down. A duration of -1 makes a buff last forever, as the stealth, immunity and
    // reflect rows do.
    auto effect = [](int id, int type, std::vector<int> pm, int duration = 0) {
      EffectRow e;
      e.id = id;
      e.type = type;
      e.pm = std::move(pm);
      e.duration = duration;
      return e;
    };
    // Ids start at 1 and run without gaps, so the row with id n sits at index n - 1. The edits
    // below count on that order: a row inserted in the middle would silently move them to other
    // effects.
    std::vector<EffectRow> effects = {
        effect(1, 0, {100}),         effect(2, 0, {100}),   effect(3, 1, {100}),       effect(4, 11, {1}),
        effect(5, 13, {50000}),      effect(6, 14, {100}),  effect(7, 15, {10000}),    effect(8, 16, {20000}),
        effect(9, 6, {0}, 5),        effect(10, 9, {6}, -1), effect(11, 10, {0}, -1), effect(12, 17, {0}, -1),
        effect(13, 17, {50000}, -1), effect(14, 12, {0}),   effect(15, 4, {100000}, -1), effect(16, 4, {100000}, -1),
        effect(17, 1, {-100}),       effect(18, 4, {INT_MAX}, -1), effect(19, 4, {INT_MIN}, -1)};
    // The row with id 2: same damage as id 1, but its chance to apply is 0.
    effects[1].rate = 0;
    effects[3].pm2 = 2;
    // The two reflect rows differ in this mode. With 2 (id 12) the target keeps the full damage
    // and the attacker is hurt on top; with 1 (id 13) the reflected share is taken off the
    // target's damage.
    effects[11].pm3 = 2;
    effects[12].pm3 = 1;
    effects[14].addition = 9;   // crit
    effects[15].addition = 11;  // dodge
    effects[17].addition = 10;  // hit
    effects[18].addition = 11;
    auto skill = [](int id, std::vector<int> effectIds) {
      SkillRow s;
      s.id = id;
      s.effects = std::move(effectIds);
      return s;
    };
    // A variant aimed at the caster's own camp, used for the heals; in these tests the caster
    // itself receives them.
    auto self = [&](int id, std::vector<int> effectIds) {
      SkillRow s = skill(id, std::move(effectIds));
      s.type = 2;
      s.rangeType = 0;
      s.affectTargetType = 1;
      s.affectCondition = 2;
      return s;
    };
    // Ids jump from 108 to 112, so here an index does not follow from the id: skills[9] is 112,
    // skills[14] is 117 and skills[16] is 119. Append new rows at the end, or every edit below has
    // to be renumbered.
    std::vector<SkillRow> skills = {skill(100, {1}), skill(101, {2}), self(102, {3}), skill(103, {4}),
                                    self(104, {5}),  skill(105, {6}), skill(106, {7}), self(107, {8}),
                                    skill(108, {9}), skill(112, {1}), skill(113, {}), skill(114, {1}),
                                    skill(115, {}),  skill(116, {1}),  skill(117, {14}), self(118, {17}),
                                    skill(119, {6})};
    // Skill 117, with a repeat count far above what the rules allow; RepeatsAreBounded checks the
    // cut.
    skills[14].repeat = 1000000;
    // Repeats come on top of the first wave, so a value of 2 gives three waves.
    skills[9].repeat = 2;
    skills[9].aniInterval = 250;
    // Skill 113 has no fixed effects: its one effect is picked from this list, by the drawn number
    // modulo the list's size.
    skills[10].randomEffects = {1, 14};
    skills[11].type = 5;
    skills[12].rangeType = 1;
    skills[12].rangePm = 1;  // reaches only the next cell
    skills[12].effects = {1};
    // Shares are counted in 100000ths, so 10000 is 10% of the HP limit, 100 of 1000.
    skills[13].costHp = 10000;
    skills[13].condition = 1;
    skills[13].conditionPm = 0;
    skills[16].repeat = 1;
    skills[16].aniInterval = 250;
    loadBattleTables({caster, target, mage}, skills, effects);
  }

  // The cards stand in the same row with one empty cell, (2, 2), between them. The blink test
  // needs that free cell, and NoTargetNoRun needs the distance of two. The caster belongs to camp
  // 1, the target to camp 0.
  void placePair(int casterType = 301) {
    caster = place(casterType, 1, BattleMap::getPos(1, 2));
    target = place(302, 0, BattleMap::getPos(3, 2));
  }
  // Without an owner the skill belongs to the current caster, so placePair has to run before this
  // is called. Each call makes a new skill object with an empty history; keep the returned pointer
  // if the records are to be read after the run.
  std::unique_ptr<BattleCardSkill> skill(int id, BattleCard* owner = nullptr) {
    return std::make_unique<BattleCardSkill>(owner ? owner : caster, id, 1);
  }
  // Puts a buff on a card directly instead of running a skill that carries it. The records go into
  // a local list and are dropped. Tests that script random numbers call this before setRandom,
  // which keeps the scripted list for the skill under test.
  void buff(BattleCard* card, int effectId) {
    std::vector<SkillShowInfo> records;
    card->addBuff(new BattleCardBuff(card, GetSkillEffectConfig()->getDatByID(effectId), 1, 0), records);
  }

  BattleCard* caster = nullptr;
  BattleCard* target = nullptr;
};

TEST_F(SkillEffects, DamageHitsAndRecords) {
  placePair();
  // Low numbers pass a roll and high ones fail it: the two zeros let the effect apply and hit,
  // while 99999 keeps the attack from being a crit.
  setRandom({0, 0, 99999});
  auto s = skill(100);
  ASSERT_TRUE(s->run(false));
  EXPECT_EQ(reads(), 3) << "effect chance, hit, crit";
  EXPECT_EQ(target->getHP(), 900);
  ASSERT_EQ(s->getSkillShowInfoList().size(), 1u);
  const SkillShowInfo& r = s->getSkillShowInfoList()[0];
  EXPECT_EQ(r.getNum(), -100);
  EXPECT_TRUE(r.isHit());
  EXPECT_FALSE(r.isCrit());
  EXPECT_TRUE(r.isAffect());
  EXPECT_TRUE(r.isNeedShow());
  EXPECT_EQ(r.getHpAfterShow(), 900);
  EXPECT_EQ(r.getTarget(), target);
  EXPECT_EQ(s->getTargetPosId(), BattleMap::getPos(3, 2));
  EXPECT_EQ(target->getHitRage(), 1) << "a common attack raises the target's hit rage";
  EXPECT_EQ(caster->getAttackRage(), 1) << "and the attacker's attack rage";
  EXPECT_EQ(s->getRelatedCards(), (std::vector<BattleCard*>{caster, target}));
}

TEST_F(SkillEffects, CritDoublesDamage) {
  placePair();
  // A crit of 100000 is a full 100%, so the 100 damage becomes 200.
  buff(caster, 15);
  EXPECT_EQ(caster->getCrit(), 100000);
  setRandom({0, 0, 0});
  auto s = skill(100);
  s->run(false);
  EXPECT_EQ(target->getHP(), 800);
  EXPECT_TRUE(s->getSkillShowInfoList()[0].isCrit());
}

TEST_F(SkillEffects, ExtremeHitAndDodgeDoNotOverflow) {
  placePair();
  buff(caster, 18);
  buff(target, 19);
  // Both stats must really sit at the ends of the int range, or the run proves nothing. Hit minus
  // dodge is then 4294967295, which does not fit into 32 bits; wrapped around it would be -1, and
  // the attack would miss.
  ASSERT_EQ(caster->getHit(), INT_MAX);
  ASSERT_EQ(target->getDodge(), INT_MIN);
  // The second number, 99999, is a high hit roll that only a full hit chance passes; the third one
  // again prevents a crit.
  setRandom({0, 99999, 99999});
  auto s = skill(100);
  s->run(false);
  EXPECT_TRUE(s->getSkillShowInfoList()[0].isHit()) << "the widest hit chance always hits";
  EXPECT_EQ(target->getHP(), 900);
}

TEST_F(SkillEffects, MissStillDrawsOneNumber) {
  placePair();
  buff(target, 16);
  setRandom({0, 0});
  auto s = skill(100);
  EXPECT_TRUE(s->run(false));
  // The two numbers are the effect chance and the hit roll; after a miss no crit is rolled. The
  // count matters because one number more or less would shift each later roll of a battle.
  EXPECT_EQ(reads(), 2) << "a hit chance of 0 still draws";
  EXPECT_EQ(target->getHP(), 1000);
  const SkillShowInfo& r = s->getSkillShowInfoList()[0];
  EXPECT_FALSE(r.isHit());
  EXPECT_TRUE(r.isAffect());
  EXPECT_TRUE(r.isNeedShow());
  EXPECT_EQ(r.getNum(), 0);
}

TEST_F(SkillEffects, EffectRateZeroNeverApplies) {
  placePair();
  setRandom({0});
  auto s = skill(101);
  EXPECT_TRUE(s->run(false)) << "the wave still counts as applied";
  // Only the chance is drawn; an effect that does not apply asks for neither a hit nor a crit
  // number.
  EXPECT_EQ(reads(), 1);
  EXPECT_EQ(target->getHP(), 1000);
  EXPECT_FALSE(s->getSkillShowInfoList()[0].isNeedShow());
}

TEST_F(SkillEffects, StealthedCommonAttackCritsWithoutDraw) {
  placePair();
  buff(caster, 11);
  // The third number would prevent a crit if it were read. The damage of 200 together with two
  // reads shows that the crit comes from stealth and not from a roll.
  setRandom({0, 0, 99999});
  auto s = skill(100);
  s->run(false);
  EXPECT_EQ(reads(), 2) << "no crit roll";
  EXPECT_EQ(target->getHP(), 800);
  EXPECT_TRUE(caster->checkBuff(kEffectStealth)) << "a stealth that lasts forever counts as just added";
}

TEST_F(SkillEffects, HealOwnCamp) {
  placePair();
  caster->setHP(500);
  setRandom({0, 99999});
  auto s = skill(102);
  s->run(false);
  EXPECT_EQ(caster->getHP(), 600);
  EXPECT_EQ(s->getSkillShowInfoList()[0].getNum(), 100);
  EXPECT_TRUE(s->getSkillShowInfoList()[0].isHit());
  // 990 plus 100 would be 1090, so the HP stops at the limit of 1000 while the record still
  // reports the full 100.
  caster->setHP(990);
  s->run(false);
  EXPECT_EQ(caster->getHP(), 1000) << "never above the limit";
  EXPECT_EQ(s->getSkillShowInfoList()[0].getNum(), 100) << "the number is not limited by the missing HP";
}

TEST_F(SkillEffects, BlinkStopsBeforeOccupiedCell) {
  placePair();
  auto s = skill(103);
  s->run(false);
  // Forward for camp 0 means towards lower columns: from (3, 2) to (2, 2), then (1, 2), where the
  // caster stands. The move keeps the steps already made and does not fall back to the start.
  EXPECT_EQ(target->getPosId(), BattleMap::getPos(2, 2)) << "two steps forward for the enemy, the caster blocks the second";
  // The map keeps its own list of cards per cell, so the position stored in the card and these
  // lists have to change together.
  EXPECT_TRUE(GetBattleMap()->getCardListByPosId(BattleMap::getPos(3, 2)).empty());
  EXPECT_EQ(GetBattleMap()->getCardListByPosId(BattleMap::getPos(2, 2)).size(), 1u);
}

TEST_F(SkillEffects, ReviveHealRaisesDeadCard) {
  placePair();
  caster->setHP(0);
  auto s = skill(104);
  // This call comes first to show that 0 HP blocks the normal heal path; the revive effect must
  // therefore raise the card in another way. It gives 50000 / 100000 of the 1000 limit, which is
  // 500.
  EXPECT_EQ(caster->healed(100), 0) << "an ordinary heal does nothing for the dead";
  s->run(false);
  EXPECT_EQ(caster->getHP(), 500);
  EXPECT_EQ(s->getSkillShowInfoList()[0].getNum(), 500);
}

TEST_F(SkillEffects, DrainHealsCasterFirstRecord) {
  placePair();
  caster->setHP(700);
  auto s = skill(105);
  s->run(false);
  EXPECT_EQ(target->getHP(), 900);
  EXPECT_EQ(caster->getHP(), 800);
  const auto& records = s->getSkillShowInfoList();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].getTarget(), caster);
  EXPECT_EQ(records[0].getNum(), 100);
  EXPECT_EQ(records[1].getTarget(), target);
  EXPECT_EQ(records[1].getNum(), -100);
}

TEST_F(SkillEffects, ByHpLimit) {
  placePair();
  // Both amounts come from the HP limit of 1000: 10% takes 100 from the target, then 20% gives the
  // caster 200, from 500 to 700.
  skill(106)->run(false);
  EXPECT_EQ(target->getHP(), 900);
  caster->setHP(500);
  skill(107)->run(false);
  EXPECT_EQ(caster->getHP(), 700);
}

TEST_F(SkillEffects, ImmuneTargetGetsOnlyAWord) {
  placePair();
  buff(target, 10);
  // Effect 10 lists the effect type it blocks, 6, which is the type of the stun row that skill 108
  // carries.
  EXPECT_FALSE(target->canAddBuff(kEffectStun));
  auto s = skill(108);
  s->run(false);
  EXPECT_FALSE(target->checkBuff(kEffectStun));
  const auto& records = s->getSkillShowInfoList();
  // The word is a record of its own, placed before the record of the effect. Neither of them asks
  // for a number to be shown.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].getWordKind(), kShowWordImmune);
  EXPECT_FALSE(records[0].isNeedShow());
  EXPECT_FALSE(records[1].isNeedShow());
}

TEST_F(SkillEffects, ReflectBackAtLeastOne) {
  placePair();
  buff(target, 12);
  skill(100)->run(false);
  EXPECT_EQ(target->getHP(), 900);
  EXPECT_EQ(caster->getHP(), 999) << "a reflected part of 0 still hurts by 1";
  // The reflected damage is not part of the skill's own records; it reaches the view directly.
  ASSERT_FALSE(view.shown.empty());
  EXPECT_EQ(view.shown.back().getTarget(), caster);
  EXPECT_EQ(view.shown.back().getNum(), -1);
}

TEST_F(SkillEffects, ReflectShare) {
  placePair();
  buff(target, 13);
  skill(100)->run(false);
  // Half of the 100 is reflected, so each side loses 50 and the total stays the same.
  EXPECT_EQ(target->getHP(), 950);
  EXPECT_EQ(caster->getHP(), 950);
  // A reflect only answers a card: periodic or self damage is not sent back.
  target->damaged(100, nullptr);
  EXPECT_EQ(target->getHP(), 850);
  EXPECT_EQ(caster->getHP(), 950);
}

TEST_F(SkillEffects, RepeatedWavesAndDelays) {
  placePair();
  auto s = skill(112);
  s->run(false);
  EXPECT_EQ(target->getHP(), 700);
  const auto& records = s->getSkillShowInfoList();
  ASSERT_EQ(records.size(), 3u);
  // The interval of 250 is in milliseconds and the delays are in seconds, each wave one interval
  // later: 0, 0.25 and 0.5.
  EXPECT_FLOAT_EQ(records[0].getDelay(), 0.0f);
  EXPECT_FLOAT_EQ(records[1].getDelay(), 0.25f);
  EXPECT_FLOAT_EQ(records[2].getDelay(), 0.5f);
  EXPECT_EQ(view.skillsPlayed, 0) << "a skill without a presentation row shows nothing";
}

TEST_F(SkillEffects, EveryRecordOfAWaveTakesItsDelay) {
  placePair();
  caster->setHP(500);
  auto s = skill(119);
  s->run(false);
  EXPECT_EQ(target->getHP(), 800);
  EXPECT_EQ(caster->getHP(), 700);
  // A drain leaves two records per wave, the caster's first.
  const auto& records = s->getSkillShowInfoList();
  ASSERT_EQ(records.size(), 4u);
  // Two waves with two records each: both records of a wave share its delay, so the caster's heal
  // and the target's loss appear together.
  const float delays[] = {0.0f, 0.0f, 0.25f, 0.25f};
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].getTarget(), i % 2 == 0 ? caster : target) << "record " << i;
    EXPECT_FLOAT_EQ(records[i].getDelay(), delays[i]) << "record " << i;
  }
}

TEST_F(SkillEffects, RandomEffectDrawsOnce) {
  placePair();
  setRandom({1, 0});
  auto s = skill(113);
  s->run(false);
  EXPECT_EQ(reads(), 2) << "one number picks the random effect, one is its chance";
  EXPECT_EQ(target->getHP(), 1000) << "1 mod 2 picked the effect that does nothing";
  // The first 0 picks entry 0 of the list, the damage effect, which then draws its chance, hit and
  // crit like a fixed effect.
  setRandom({0, 0, 0, 99999});
  s->run(false);
  EXPECT_EQ(target->getHP(), 900);
}

TEST_F(SkillEffects, LadderFactors) {
  startBattle(kBattleTypePvp);
  placePair();
  auto super = skill(114);
  EXPECT_DOUBLE_EQ(super->getDamageFactor(), 0.5);
  super->run(true);
  // 100 * 0.5 * 0.25 is 12.5, and the fraction is cut off, which leaves 12.
  EXPECT_EQ(target->getHP(), 1000 - 12) << "100 halved for a super skill, then a quarter for the ladder";
  // The second pair stands in row 3, so the mage's attack lands on the victim and leaves the first
  // target's HP out of the calculation.
  BattleCard* mage = place(304, 1, BattleMap::getPos(2, 3));
  BattleCard* victim = place(302, 0, BattleMap::getPos(3, 3));
  auto attack = skill(100, mage);
  EXPECT_DOUBLE_EQ(attack->getNormalSkillFactor(), 2.0);
  attack->run(false);
  // The mage's factor of 2 and the ladder's quarter combine to 100 * 2 * 0.25 = 50.
  EXPECT_EQ(victim->getHP(), 950);
  // Heals are halved in the ladder: 101 gives 50.5, cut to 50.
  EXPECT_EQ(mage->healed(101), 50);
  EXPECT_EQ(victim->damaged(3, nullptr), 1) << "trunc(3 * 0.25) is raised to 1";
}

TEST_F(SkillEffects, NoTargetNoRun) {
  placePair();
  auto s = skill(115);
  EXPECT_FALSE(s->run(false)) << "the target is two cells away";
  EXPECT_FALSE(s->checkTarget());
  EXPECT_EQ(s->getTargetPosId(), -1);
  EXPECT_EQ(reads(), 0);
  // Id 9999 has no table row. Such a skill can still be built, and each of its checks answers
  // false.
  BattleCardSkill missing(caster, 9999, 1);
  EXPECT_FALSE(missing.run(false));
  EXPECT_FALSE(missing.checkTarget());
  EXPECT_FALSE(missing.checkTargetOfSuperSkill());
}

TEST_F(SkillEffects, CostHpAndRages) {
  placePair();
  caster->addAttackRage();
  caster->addAttackRage();
  auto s = skill(116);
  ASSERT_TRUE(s->run(false));
  // Two rages go down to 0 before the attack adds its own. Without that step the result would be
  // 3.
  EXPECT_EQ(caster->getAttackRage(), 1) << "condition 1 consumes the rage, the common attack adds one";
  EXPECT_EQ(caster->getHP(), 900) << "10% of the limit";
  ASSERT_FALSE(view.shown.empty());
  // The HP cost is shown as a separate record, with the same sign as damage.
  EXPECT_EQ(view.shown.back().getNum(), -100);
}

TEST_F(SkillEffects, RepeatsAreBounded) {
  placePair();
  target->setHP(1000);
  auto s = skill(117);
  s->run(false);
  // The first wave plus at most kMaxRepeat repeats, one record for each. The skill uses the effect
  // that does nothing, so the target lives through all of them.
  EXPECT_EQ(s->getSkillShowInfoList().size(), static_cast<size_t>(BattleCardSkill::kMaxRepeat + 1));
}

TEST_F(SkillEffects, NegativeHealHealsNothing) {
  placePair();
  caster->setHP(500);
  auto s = skill(118);
  s->run(false);
  EXPECT_EQ(caster->getHP(), 500);
  // The amount of -100 is raised to 0; otherwise a heal could take HP away.
  EXPECT_EQ(s->getSkillShowInfoList()[0].getNum(), 0);
}

}  // namespace
}  // namespace zr::test
