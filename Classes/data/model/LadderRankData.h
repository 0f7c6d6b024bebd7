// LadderRankData: one row of the ladder ranking: rank, player, best combat
// value and the leader card's level and type.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class LadderRankData : public engine::Ref {
 public:
  static LadderRankData* create();

  virtual int getRank() const { return m_rank; }
  virtual int getUserId() const { return m_userId; }
  virtual int getLevel() const { return m_level; }
  virtual int getCombatValue() const { return m_combatValue; }
  virtual std::string getNick() const { return m_nick; }
  virtual int getCardLv() const { return m_cardLv; }
  virtual int getCardType() const { return m_cardType; }

  // Absent keys read as 0 or empty. Null changes nothing.
  void parse(const engine::Dictionary* data);

 private:
  int m_rank = 0;
  int m_userId = 0;
  int m_level = 0;
  int m_combatValue = 0;
  std::string m_nick;
  int m_cardLv = 0;
  int m_cardType = 0;
};
