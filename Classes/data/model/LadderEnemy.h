// LadderEnemy: an opponent the ladder offers: standing, best combat value and
// the leader card's level and type for the portrait.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class LadderEnemy : public engine::Ref {
 public:
  static LadderEnemy* create();

  virtual int getUserId() const { return m_userId; }
  virtual int getLv() const { return m_lv; }
  virtual int getCombatValue() const { return m_combatValue; }
  virtual int getRank() const { return m_rank; }
  virtual int getCardLv() const { return m_cardLv; }
  virtual int getCardType() const { return m_cardType; }
  virtual std::string getNick() const { return m_nick; }

  // Absent keys read as 0 or empty. Null changes nothing.
  void parse(const engine::Dictionary* data);

 private:
  int m_userId = 0;
  int m_lv = 0;
  int m_combatValue = 0;
  int m_rank = 0;
  int m_cardLv = 0;
  int m_cardType = 0;
  std::string m_nick;
};
