// CardGroupData: one formation: which owned card stands on which position id
// (column x 5 + lane), the captain, and where the friend's assisting card
// stands. The placing rules answer a CardGroupResult and change nothing on a
// refusal.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

enum CardGroupResult {
  kCardGroupResultOk = 0,
  kCardGroupResultNoCard = 1,
  kCardGroupResultLeadership = 2,
  kCardGroupResultBadPos = 3,
  kCardGroupResultCaptain = 4,
  kCardGroupResultFriendCard = 5,
  kCardGroupResultFriendPos = 6,
};

class CardGroupData : public engine::Ref {
 public:
  static CardGroupData* create();
  CardGroupData();
  ~CardGroupData() override;

  // The server form {uid: pos, "leaderCardUid", "friendPos"}; null does nothing.
  virtual void parse(const engine::Dictionary* data);
  virtual int updateCards(int uid, int posId);
  virtual int removeCards(int uid);
  // {"cardPos": {uid: pos}, "leaderCardUid", "friendPos"} (autoreleased).
  virtual engine::Dictionary* getSaveCardGroupJSON() const;
  virtual void parseClientCardGroupJSON(const engine::Dictionary* data);
  virtual bool getIsDirty() const { return m_isDirty; }
  virtual void setIsDirty(bool dirty) { m_isDirty = dirty; }

  void reset();
  int moveFriend(int posId);
  void setCaptainId(int uid);
  int getCaptainId() const { return m_captainId; }
  int getFriendPosId() const { return m_friendPosId; }
  // uid (integer key) to position id (engine Integer).
  engine::Dictionary* getCards() const { return m_cards; }
  int getCaptainPosId() const;
  bool containCard(int uid) const;
  bool hasCardInPosId(int posId) const;
  bool hasLimitCard(int mask) const;
  bool setCardPosInAutoEmbattle(int posId, int uid, bool isFriend);
  int getCurrentNeedLeadership() const;
  int getCombatValue() const;
  void makeSureTutorialGroup(int type, int posId);
  void makeSureTutorialNotInGroup(int type);

  // The position of a card of the group, -1 when it is not in it.
  int getPosOf(int uid) const;

 protected:
  // The uid standing at posId (the friend marker not considered), 0 for none.
  int cardAtPos(int posId) const;
  void setCardPos(int uid, int posId);
  // Steps 7 to 9 of a card move onto a position that is not the friend's.
  int placeOwnedCard(int uid, int posId);
  static int leadOf(int uid);

  engine::Dictionary* m_cards;
  int m_captainId = 0;
  int m_friendPosId = 0;
  bool m_isDirty = false;
};
