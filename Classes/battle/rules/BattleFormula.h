// BattleFormula: the battle's arithmetic: effect results by formula kind,
// damage after reductions, and attributes and cooldowns under rate changes.
// Rates are integers in units of 1/100000; every result is computed in double
// precision and truncated toward zero.
#pragma once

class BattleCard;
class SkillEffectDat;

class BattleFormula {
 public:
  static int effectResult(const SkillEffectDat* row, int level, int attack, int hp, int hpLimit, int n);
  static int effectResult(const SkillEffectDat* row, const BattleCard* target, int level, int attack, int n);
  // At least 1: a hit always removes something before the battle type's factor.
  static int damageResult(const SkillEffectDat* row, const BattleCard* target, int level, int attack, int n,
                          int critFactor);
  static int skillCD(int base, int rate);
  static int moveCD(int base, int rate);
  static int finalAttr(int base, int flat, int rate);
  static int baseAttr(int a, int b);
  static int growth(double base, double perLevel, int level);

  // Truncation toward zero that saturates at the int range (NaN gives 0), so
  // that extreme table values cannot overflow a conversion.
  static int toInt(double value);
};
