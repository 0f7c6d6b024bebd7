// SkillShowInfo: the outcome of one effect on one card as the view shows it
// (number, hit, crit, word, delay). The rules write these records and never
// read them back, so the view cannot change a battle.
#pragma once

class BattleCard;

struct SkillShowInfo {
  // Zeroes every field and takes a fresh show-word id from the rules.
  SkillShowInfo();

  // Fills the outcome; HP after is read from the target now.
  void setup(BattleCard* target, int effectId, int num, bool hit, bool crit, bool affect, bool needShow);
  // The named outcomes the rules record:
  // an effect that landed with a number (negative damage, positive healing);
  void setupNumber(BattleCard* target, int effectId, int num, bool crit = false) {
    setup(target, effectId, num, true, crit, true, true);
  }
  // an attack the target dodged;
  void setupMissed(BattleCard* target, int effectId) { setup(target, effectId, 0, false, false, true, true); }
  // a buff put on the target;
  void setupBuffAdded(BattleCard* target, int effectId) { setup(target, effectId, 0, false, false, false, true); }
  // an effect whose chance did not come up (nothing to show);
  void setupNotApplied(BattleCard* target, int effectId) { setup(target, effectId, 0, false, false, false, false); }
  // a word over the target (immune, interrupted, purified).
  void setupWord(BattleCard* target, int effectId, int kind) {
    setupNotApplied(target, effectId);
    wordKind = kind;
  }

  bool isNeedShow() const { return needShow; }
  bool isHit() const { return hit; }
  bool isCrit() const { return crit; }
  bool isAffect() const { return affect; }
  int getNum() const { return num; }
  int getHpAfterShow() const { return hpAfter; }
  int getEffectId() const { return effectId; }
  BattleCard* getTarget() const { return target; }
  int getShowWordId() const { return showWordId; }
  float getDelay() const { return delay; }
  int getWordKind() const { return wordKind; }

  bool needShow = false;
  bool hit = false;
  bool crit = false;
  bool affect = false;
  // Negative for damage, positive for healing.
  int num = 0;
  int hpAfter = 0;
  int effectId = 0;
  BattleCard* target = nullptr;
  int showWordId = 0;
  // Seconds from the skill's start.
  float delay = 0;
  int wordKind = 0;
};
