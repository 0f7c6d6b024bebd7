/*
 * Applies a timed effect to the card that carries it. begin() starts attribute and stealth effects
 * once, while periodic damage and heal wait for run(), which counts the interval down and then
 * calls runPeriodic(). Amounts are worked out from the row, level and attack at the moment of use,
 * so a changed level or attack counts from the next use.
 */
#include "battle/rules/BattleCardBuff.h"

#include <algorithm>

#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleFormula.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "battle/rules/BattleViewDelegate.h"
#include "battle/rules/SkillShowInfo.h"
#include "data/config/SkillEffectDat.h"

// m_forever and m_inert read members set just before them, so the declaration order in the class
// must stay. A null row leaves type -1 and duration 0: the buff counts as expired and run() does
// nothing.
BattleCardBuff::BattleCardBuff(BattleCard* card, const SkillEffectDat* row, int skillLevel, int attack)
    : m_card(card),
      m_skillLv(skillLevel),
      m_attack(attack),
      m_duration(row ? row->getDuration() : 0),
      m_intervalCounter(row ? row->getInterval() : 0),
      m_row(row),
      m_effectType(row ? row->getEffectType() : -1),
      m_effectId(row ? row->getEffectId() : 0),
      m_rowDuration(row ? row->getDuration() : 0),
      m_rowInterval(row ? row->getInterval() : 0),
      m_forever(row && m_rowDuration == -1),
      m_inert(m_forever && m_effectType != kEffectPeriodicDamage && m_effectType != kEffectPeriodicHeal) {}

// The level and attack feed the card's attributes, which it then recomputes.
void BattleCardBuff::setSkillLv(int level) {
  m_skillLv = level;
  if (m_card) m_card->onBuffValuesChanged();
}

void BattleCardBuff::setAttack(int attack) {
  m_attack = attack;
  if (m_card) m_card->onBuffValuesChanged();
}

void BattleCardBuff::begin() {
  switch (getEffectType()) {
    case kEffectAttribute:
    case kEffectAttribute2: m_card->runBuffAddition(); break;
    case kEffectStealth: m_card->addStealthBuff(getEffectId()); break;
    default: break;
  }
}

// With an interval of 3 the counter goes 3, 2, 1, so this runs on the third tick, then every
// third.
void BattleCardBuff::runPeriodic() {
  int type = m_effectType;
  if (type == kEffectPeriodicDamage) {
    int damage = BattleFormula::damageResult(m_row, m_card, m_skillLv, m_attack, 1, 1);
    int removed = m_card->damaged(damage, nullptr);
    SkillShowInfo record;
    // Shows what damaged() returned, not the computed damage, negated: 120 removed is recorded as
    // -120.
    record.setupNumber(m_card, getEffectId(), -removed);
    GetGameLogic()->view()->onRecordShown(record, 0);
  } else if (type == kEffectPeriodicHeal) {
    int heal = BattleFormula::effectResult(m_row, m_card, m_skillLv, m_attack, 1);
    int healed = m_card->healed(heal);
    SkillShowInfo record;
    record.setupNumber(m_card, getEffectId(), healed);
    GetGameLogic()->view()->onRecordShown(record, 0);
  }
}

void BattleCardBuff::addBuffAddition() {
  if (!m_row) return;
  m_card->addBuffAddition(m_row->getEffectAddition(),
                          BattleFormula::effectResult(m_row, m_card, m_skillLv, m_attack, 1));
}
