// BattleCardBuff: a timed effect on a battle card (periodic damage or heal,
// attribute change, stun, root, silence, immunity, stealth, reflect, chaos).
// Owned by the carrying card's buff list; deleted one tick after it leaves it.
#pragma once

#include "battle/rules/BattleTypes.h"

class BattleCard;
class SkillEffectDat;

class BattleCardBuff final {
 public:
  BattleCardBuff(BattleCard* card, const SkillEffectDat* row, int skillLevel, int attack);
  virtual ~BattleCardBuff() = default;
  BattleCardBuff(const BattleCardBuff&) = delete;
  BattleCardBuff& operator=(const BattleCardBuff&) = delete;

  virtual int getSkillLv() const { return m_skillLv; }
  virtual void setSkillLv(int level);
  virtual int getAttack() const { return m_attack; }
  virtual void setAttack(int attack);
  virtual int getDuration() const { return m_duration; }
  virtual void setDuration(int duration) { m_duration = duration; }

  // Once, when the buff is added to the card.
  void begin();
  // One tick: duration, then the interval and the periodic effect.
  void run() {
    if (!m_row) return;
    if (!m_forever) m_duration = m_duration > 0 ? m_duration - 1 : 0;
    if (m_intervalCounter > 1) {
      --m_intervalCounter;
      return;
    }
    m_intervalCounter = m_rowInterval;
    if (m_effectType == kEffectPeriodicDamage || m_effectType == kEffectPeriodicHeal) runPeriodic();
  }

  // -1 and 0 without a row.
  int getEffectType() const { return m_effectType; }
  int getEffectId() const { return m_effectId; }
  const SkillEffectDat* getEffectInfo() const { return m_row; }
  BattleCard* getCard() const { return m_card; }
  bool isForever() const { return m_forever; }
  // A buff that has not ticked yet (a forever buff is always just added).
  bool isJustAdded() const { return m_row && m_duration == m_rowDuration; }
  bool isExpired() const { return !m_forever && m_duration <= 0; }
  int getIntervalCounter() const { return m_intervalCounter; }
  // A forever buff without a periodic effect has nothing to do in a tick:
  // its card does not run it (and its interval does not count).
  bool isInert() const { return m_inert; }
  void addBuffAddition();

  // Whether the buff is still on the card's list (false once it left it).
  bool isOnCard() const { return m_onCard; }
  void setOnCard(bool on) { m_onCard = on; }

 private:
  void runPeriodic();

  BattleCard* m_card;
  int m_skillLv;
  int m_attack;
  int m_duration;
  int m_intervalCounter;
  const SkillEffectDat* m_row;
  // The row's values a tick reads, copied as the buff is made.
  int m_effectType;
  int m_effectId;
  int m_rowDuration;
  int m_rowInterval;
  bool m_forever;
  bool m_inert;
  bool m_onCard = false;
};
