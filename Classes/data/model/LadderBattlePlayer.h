// LadderBattlePlayer: one side of a ladder replay: the player, their cards by
// uid, the formation (card uid to position) and the captain.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class CardData;

class LadderBattlePlayer : public engine::Ref {
 public:
  static LadderBattlePlayer* create();
  LadderBattlePlayer();
  ~LadderBattlePlayer() override;

  virtual int getUserId() const { return m_userId; }
  virtual int getLevel() const { return m_level; }
  // card uid (integer key) to CardData.
  virtual engine::Dictionary* getCards() const { return m_cards; }
  // card uid (integer key) to an engine integer position.
  virtual engine::Dictionary* getCardPosIds() const { return m_cardPosIds; }
  virtual std::string getNick() const { return m_nick; }
  virtual int getCaptainCardUid() const { return m_captainCardUid; }
  CardData* getCaptainCard() const;

  // Null changes nothing. The captain entry of the group is not a position
  // and stays out of the formation.
  void parse(const engine::Dictionary* data);

 private:
  int m_userId = 0;
  int m_level = 0;
  engine::Dictionary* m_cards;
  engine::Dictionary* m_cardPosIds;
  std::string m_nick;
  int m_captainCardUid = 0;
};
