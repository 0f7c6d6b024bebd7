/*
 * Fills the record of one effect's outcome, numbered from GameLogic's counter.
 */
#include "battle/rules/SkillShowInfo.h"

#include "battle/rules/BattleCard.h"
#include "battle/rules/GameLogic.h"

SkillShowInfo::SkillShowInfo() : showWordId(GetGameLogic()->getBattleShowWordId()) {}

void SkillShowInfo::setup(BattleCard* target_, int effectId_, int num_, bool hit_, bool crit_, bool affect_,
                          bool needShow_) {
  target = target_;
  effectId = effectId_;
  num = num_;
  hit = hit_;
  crit = crit_;
  affect = affect_;
  needShow = needShow_;
  // Call setup after the HP change, or this holds the old value.
  hpAfter = target_ ? target_->getHP() : 0;
}
