/*
 * Computes effect values, damage, cooldowns and attributes without keeping any state. Damage
 * builds on the effect result, which takes its formula kind and two parameters from the table row.
 * Each result passes through toInt, so the intermediate steps stay in double and cannot overflow
 * an int.
 */
#include "battle/rules/BattleFormula.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleTypes.h"
#include "data/config/SkillEffectDat.h"

int BattleFormula::toInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int BattleFormula::effectResult(const SkillEffectDat* row, int level, int attack, int hp, int hpLimit, int n) {
  if (!row) return 0;
  const double pm = row->getEffectFormulaPm();
  const double pm2 = row->getEffectFormulaPm2();
  const double unit = kBattleRateUnit;
  switch (row->getEffectFormula()) {
    case 0: return toInt(pm);
    case 1: return toInt(attack * pm / unit + pm2);
    case 2: return toInt(level * pm / unit + pm2);
    case 3: return toInt(pm2 + level * pm);
    case 4: return toInt((pm2 + level * pm) / unit * attack);
    case 5: {
      // At least a tenth of the limit counts as lost: with 950 of 1000 HP the loss is 50, but 100
      // is used.
      double lost = std::max(static_cast<double>(hpLimit) - hp, hpLimit * 0.1);
      return toInt((pm2 + level * pm) / unit * lost);
    }
    // n counts as at least 5, and the division by 10 is in double: n of 2 gives a factor 0.5, n of
    // 20 gives 2.
    case 6: return toInt((pm2 + level * pm) * attack / unit * std::max(n, 5) / 10);
    default: return 0;
  }
}

int BattleFormula::effectResult(const SkillEffectDat* row, const BattleCard* target, int level, int attack,
                                int n) {
  int hp = target ? target->getHP() : 0;
  int hpLimit = target ? target->getHPLimit() : 0;
  return effectResult(row, level, attack, hp, hpLimit, n);
}

int BattleFormula::damageResult(const SkillEffectDat* row, const BattleCard* target, int level, int attack, int n,
                                int critFactor) {
  int v = effectResult(row, target, level, attack, n);
  double rate = 1.0;
  double flat = 0;
  if (target) {
    rate = 1.0 - static_cast<double>(target->getDamageReduceRate()) / kBattleRateUnit;
    flat = target->getDamageReduce();
  }
  // Reductions by rate stop at a quarter of the damage; the flat part comes off afterwards. With
  // product 400, a reduce rate of 90000 and flat 30, the result is 400 * 0.25 - 30 = 70.
  rate = std::max(rate, 0.25);
  // The crit product is an int product in the rules; it saturates here.
  int product = toInt(static_cast<double>(critFactor) * v);
  double d = product * rate - flat;
  return d < 1 ? 1 : toInt(d);
}

// A higher rate shortens the cooldown, kept between half and double the base: base 90 at rate
// 50000 gives 90 / 1.5 = 60.
int BattleFormula::skillCD(int base, int rate) {
  double factor = std::clamp(1.0 + static_cast<double>(rate) / kBattleRateUnit, 0.5, 2.0);
  return toInt(base / factor);
}

// No upper limit on the factor here: base 90 at rate 200000 gives 30, where skillCD would stop at
// 45.
int BattleFormula::moveCD(int base, int rate) {
  double factor = std::max(1.0 + static_cast<double>(rate) / kBattleRateUnit, 0.5);
  return toInt(base / factor);
}

// The rate scales the base alone: base 100, flat 20 and rate 50000 give 170, not 180.
int BattleFormula::finalAttr(int base, int flat, int rate) {
  double factor = std::max(1.0 + static_cast<double>(rate) / kBattleRateUnit, 0.1);
  return toInt(flat + base * factor);
}

int BattleFormula::baseAttr(int a, int b) { return toInt(static_cast<double>(a) + b); }

int BattleFormula::growth(double base, double perLevel, int level) { return toInt(base + perLevel * level); }
