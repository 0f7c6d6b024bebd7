// The battle's formulas.
// Cases: BattleFormula.EffectResultByKind (table), BattleFormula.RateFormulas (table),
// BattleFormula.SaturatesInsteadOfOverflowing, BattleFormula.DamageAfterReductions.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "battle/rules/BattleCardBuff.h"
#include "battle/rules/BattleFormula.h"
#include "battle/support/BattleFixture.h"
#include "data/config/SkillEffectConfig.h"
#include "data/config/SkillEffectDat.h"

namespace zr::test {
namespace {

// Checks the arithmetic that turns table values into effects, cooldowns, attributes and damage.
// The effect kinds run from a table of cases against a row built by hand, while rates and overflow
// limits are plain calls without a battle. Damage after reductions needs a card carrying buffs, so
// its own fixture loads tables. Rates are whole numbers where 100000 stands for one, and fractions
// are cut off toward zero.
struct KindCase {
  const char* name;
  int kind;
  // Kind 1 takes it as a share of attack: 250 at 150000 is 375, and with a pm2 of 7 that makes
  // 382.
  int pm;
  int pm2;
  // Multiplies pm in kinds 2 to 4. In kind 4, 50000 + 2 * 25000 is a rate of one, so 300 attack
  // stays 300.
  int level;
  int attack;
  int hp;
  int hpLimit;
  // The number of targets. Kind 6 takes a tenth of the attack for each, and at least five tenths:
  // 200 attack gives 100 for three targets and 160 for eight.
  int n;
  int expected;
};

// Carries only the case itself; effectResult works on a row and plain numbers, so no battle is set
// up.
class EffectResultByKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EffectResultByKind, Value) {
  const KindCase& c = GetParam();
  SkillEffectDat row;
  row.setEffectFormula(c.kind);
  row.setEffectFormulaPm({c.pm});
  row.setEffectFormulaPm2(c.pm2);
  EXPECT_EQ(BattleFormula::effectResult(&row, c.level, c.attack, c.hp, c.hpLimit, c.n), c.expected) << c.name;
}

// The pairs of cases stand on both sides of a limit. For kind 5, 200 of 1000 HP gives the 800
// lost, while 950 would give 50 and is raised to 100. The case of -150 on 1000 attack comes to
// -1.5 and has to end at -1, not -2.
INSTANTIATE_TEST_SUITE_P(
    BattleFormula, EffectResultByKind,
    ::testing::Values(KindCase{"0: pm", 0, 123, 9, 3, 50, 0, 0, 1, 123},
                      KindCase{"1: attack share plus pm2", 1, 150000, 7, 1, 250, 0, 0, 1, 382},
                      KindCase{"1: toward zero when negative", 1, -150, 0, 1, 1000, 0, 0, 1, -1},
                      KindCase{"2: level share", 2, 30000, 1, 5, 0, 0, 0, 1, 2},
                      KindCase{"3: pm2 plus level times pm", 3, 10, 5, 3, 0, 0, 0, 1, 35},
                      KindCase{"4: rate of attack", 4, 25000, 50000, 2, 300, 0, 0, 1, 300},
                      KindCase{"5: lost HP", 5, 0, 100000, 0, 0, 200, 1000, 1, 800},
                      KindCase{"5: at least a tenth of the limit", 5, 0, 100000, 0, 0, 950, 1000, 1, 100},
                      KindCase{"6: three targets count as five", 6, 0, 100000, 0, 200, 0, 0, 3, 100},
                      KindCase{"6: eight targets", 6, 0, 100000, 0, 200, 0, 0, 8, 160},
                      KindCase{"other kinds give 0", 7, 100, 100, 1, 100, 0, 0, 1, 0}));

TEST(BattleFormula, RateFormulas) {
  struct Case {
    const char* name;
    int value;
    int expected;
  };
  // The values are worked out as the table is built. Cooldowns are divided by the speed: 7 / 1.5
  // gives 4, and a speed of 0.2 is raised to 0.5, so 100 becomes 200. finalAttr applies the rate
  // to the base before adding the flat part: 1000 * 0.1 + 50 is 150. Growth is 90 + 4.5 * 3 =
  // 103.5, cut to 103.
  const Case cases[] = {
      {"skillCD doubled speed", BattleFormula::skillCD(100, 100000), 50},
      {"skillCD capped at twice", BattleFormula::skillCD(100, 300000), 50},
      {"skillCD at least half speed", BattleFormula::skillCD(100, -80000), 200},
      {"skillCD truncates", BattleFormula::skillCD(7, 50000), 4},
      {"moveCD floor at half speed", BattleFormula::moveCD(100, -60000), 200},
      {"moveCD has no upper cap", BattleFormula::moveCD(100, 300000), 25},
      {"finalAttr keeps a tenth", BattleFormula::finalAttr(1000, 50, -200000), 150},
      {"finalAttr +20% and -50%", BattleFormula::finalAttr(1000, 0, 20000 - 50000), 700},
      {"growth truncates", BattleFormula::growth(90, 4.5, 3), 103},
      {"baseAttr", BattleFormula::baseAttr(3, 4), 7},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

// Converting a double outside the int range is undefined in C++, so toInt has to clamp first. NaN
// fails every comparison with a limit and needs an answer of its own, 0.
TEST(BattleFormula, SaturatesInsteadOfOverflowing) {
  EXPECT_EQ(BattleFormula::toInt(1e20), INT_MAX);
  EXPECT_EQ(BattleFormula::toInt(-1e20), INT_MIN);
  EXPECT_EQ(BattleFormula::toInt(std::nan("")), 0);
  EXPECT_EQ(BattleFormula::toInt(-2.9), -2);
  SkillEffectDat row;
  row.setEffectFormula(1);
  row.setEffectFormulaPm({INT_MAX});
  EXPECT_EQ(BattleFormula::effectResult(&row, 1, INT_MAX, 0, 0, 1), INT_MAX);
  EXPECT_EQ(BattleFormula::effectResult(nullptr, 1, 1, 1, 1, 1), 0);
  EXPECT_EQ(BattleFormula::finalAttr(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
}

// The reductions are read from the target's buffs, so these cases need loaded effects and a placed
// card.
class DamageFormula : public BattleRulesTest {
 protected:
  void SetUp() override {
    BattleRulesTest::SetUp();
    CardRow plain;
    plain.type = 101;
    EffectRow hit;
    hit.id = 1;
    hit.pm = {1000};
    EffectRow rate;
    rate.id = 2;
    rate.type = 4;
    // For a type 4 effect, addition 8 is the damage reduction as a rate and 7 the flat one. Both
    // last for ever, so they add up on one card within a test.
    rate.addition = 8;
    rate.duration = -1;
    rate.pm = {90000};
    EffectRow flat;
    flat.id = 3;
    flat.type = 4;
    flat.addition = 7;
    flat.duration = -1;
    flat.pm = {5000};
    EffectRow smallRate = rate;
    smallRate.id = 4;
    smallRate.pm = {20000};
    loadBattleTables({plain}, {}, {hit, rate, flat, smallRate});
  }
  void buff(BattleCard* card, int effectId) {
    std::vector<SkillShowInfo> records;
    card->addBuff(new BattleCardBuff(card, GetSkillEffectConfig()->getDatByID(effectId), 1, 0), records);
  }
  const SkillEffectDat* row(int id) { return GetSkillEffectConfig()->getDatByID(id); }
};

// With 90000 the remaining 0.1 is raised to 0.25, so 1000 becomes 250. The flat 5000 then exceeds
// that, and the result stops at 1. The last argument multiplies: 1000 * 0.8 * 2 is 1600.
TEST_F(DamageFormula, DamageAfterReductions) {
  BattleCard* target = place(101, 0, 20);
  EXPECT_EQ(BattleFormula::damageResult(row(1), target, 1, 0, 1, 1), 1000);
  EXPECT_EQ(BattleFormula::damageResult(row(1), target, 1, 0, 1, 2), 2000);
  buff(target, 2);
  EXPECT_EQ(target->getDamageReduceRate(), 90000);
  EXPECT_EQ(BattleFormula::damageResult(row(1), target, 1, 0, 1, 1), 250) << "the rate is raised to 0.25, not 0.1";
  buff(target, 3);
  EXPECT_EQ(BattleFormula::damageResult(row(1), target, 1, 0, 1, 1), 1) << "flat reduction above the damage";
  // A fresh card, because the first one still carries both reductions.
  BattleCard* other = place(101, 0, 25);
  buff(other, 4);
  EXPECT_EQ(BattleFormula::damageResult(row(1), other, 1, 0, 1, 2), 1600);
}

}  // namespace
}  // namespace zr::test
