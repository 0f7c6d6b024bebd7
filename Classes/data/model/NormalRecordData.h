// NormalRecordData: a campaign clear kept for replay: who cleared which map,
// with which cards in which formation, the captain, the friend's position and
// assisting card, and the battle input.
#pragma once
#include <string>

#include "data/model/RecordData.h"

class CardData;

class NormalRecordData : public RecordData {
 public:
  static NormalRecordData* create();
  NormalRecordData();
  ~NormalRecordData() override;

  // Reads its "recordInfo" part when it has one, else itself. Null changes nothing.
  bool parse(const engine::Dictionary* data) override;

  virtual int getLevel() const { return m_level; }
  virtual int getUserId() const { return m_userId; }
  // card uid (integer key) to an engine integer position.
  virtual engine::Dictionary* getCardPosIds() const { return m_cardPosIds; }
  // card uid (integer key) to CardData.
  virtual engine::Dictionary* getCards() const { return m_cards; }
  virtual int getCaptainCardUid() const { return m_captainCardUid; }
  virtual int getFriendPos() const { return m_friendPos; }
  virtual int getMapId() const { return m_mapId; }
  virtual CardData* getAssistCard() const { return m_assistCard; }
  virtual std::string getNick() const { return m_nick; }

  CardData* getCaptainCard() const;
  // The cards' combat values summed, as a card group's own combat value is.
  int getCombatValue() const;

 private:
  int m_level = 0;
  int m_userId = 0;
  engine::Dictionary* m_cardPosIds;
  engine::Dictionary* m_cards;
  int m_captainCardUid = 0;
  int m_friendPos = 0;
  int m_mapId = 0;
  CardData* m_assistCard = nullptr;
  std::string m_nick;
};
