// CardBagData: the player's card collection: owned cards by uid, the numbered
// card groups and the active one, the cards the tutorial put aside, and the
// lazy saving of changed groups.
#pragma once
#include <cstddef>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class CardData;
class CardGroupData;
class CardGroupSyncTarget;

class CardBagData : public engine::Ref {
 public:
  CardBagData();
  ~CardBagData() override;

  virtual bool getIsUsingGroupIdDirty() const { return m_isUsingGroupIdDirty; }
  virtual void setIsUsingGroupIdDirty(bool dirty) { m_isUsingGroupIdDirty = dirty; }
  virtual engine::Dictionary* getRemovedCards() const { return m_removedCards; }
  virtual void setRemovedCards(engine::Dictionary* cards);

  virtual void reset();
  virtual void updateData(double dt) {}

  // The login card list; elements that are not arrays are skipped.
  void parse(const engine::Array* cards);
  void addCard(const engine::Array* card);
  void addCards(const engine::Array* cards);
  void addCardData(CardData* card);
  void removeCard(int uid);

  // uid (integer key) to CardData.
  engine::Dictionary* getCards() const { return m_cards; }
  size_t getCardCount() const;
  CardData* getCardByUid(int uid) const;
  bool isMyCard(int uid) const { return getCardByUid(uid) != nullptr; }
  bool isCardOwned(int type) const;
  int getCardUIDByMin(int level) const;

  // {"usingId", "groups": {id: server group}}; pads up to the player's
  // card-group maximum with empty groups under the missing ids.
  void parseCardGroups(const engine::Dictionary* data);
  CardGroupData* getCardGroup(int groupId) const;
  CardGroupData* getCurrCardGroup() const { return getCardGroup(m_usingGroupId); }
  int getCardGroupNum() const;
  // group id (integer key) to CardGroupData.
  engine::Dictionary* getCardGroups() const { return m_groups; }
  int getUsingGroupId() const { return m_usingGroupId; }
  void setUsingGroupId(int groupId);

  bool isInCardGroup(int uid) const;
  bool hasCardInBagNotInGroup() const;
  // Owned cards of big type 1, strongest first (autoreleased).
  engine::Array* getAvailableBattleCards() const;

  // Outside the main tutorial: the dirty active id, then dirty groups 0 to 3.
  void syncCardGroups();
  void forceSyncCardGroups();
  // The group's save form with "groupId"; null for a group that does not exist.
  engine::Dictionary* getSaveGroupJSON(int groupId) const;
  static void setSyncTarget(CardGroupSyncTarget* target);
  static CardGroupSyncTarget* getSyncTarget();

  void tutorialAddCardFromRemovedCard(int type);
  void tutorialRemoveCardFromBag(int type);

  // Material cards for evolving the card uid, fewest stars first (autoreleased).
  engine::Array* getEvoResourceCards(int uid, bool includeGrouped = false, bool includeLocked = false) const;
  int getCanEvoCard() const;
  int getCanEvoCardUID() const;

  // Group ids 0 to 3 are the ones saved and the ones whose cards count as grouped.
  static constexpr int kSyncedGroupCount = 4;
  // Padding never builds more groups than this, whatever the server claims.
  static constexpr int kMaxCardGroups = 64;

 private:
  CardData* firstCanEvoCard() const;

  int m_usingGroupId = 0;
  engine::Dictionary* m_groups;
  engine::Dictionary* m_cards;
  bool m_isUsingGroupIdDirty = false;
  engine::Dictionary* m_removedCards;
};
