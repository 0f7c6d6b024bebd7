// BagData: the player's inventory: item counts, item fragments and card
// fragments, and the rule by which fragments (helped by universal pieces)
// can be combined.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

enum FragExchangeStatus {
  kFragExchangeOwn = 0,        // the own fragments are enough
  kFragExchangeWithUni = 1,    // at least half owned, universal pieces make up the rest
  kFragExchangeNotEnough = 2,  // too few, or no item row
};

class BagData : public engine::Ref {
 public:
  BagData();
  ~BagData() override;

  virtual void reset();
  // [{"itemId", "count"}]; elements that are not dictionaries are skipped.
  void parse(const engine::Array* items);
  void parseItemFrags(const engine::Array* items);
  void parseCardFrags(const engine::Array* items);
  // One pushed change {"itemId", "count"}; may raise the combine offer.
  void parseItem(const engine::Dictionary* item);

  void addItem(int itemId, int amount);
  void updateItem(int itemId, int count);
  void removeItem(int itemId);

  int getItemNumById(int itemId) const;
  int getFragNumById(int itemId, int itemType) const;
  // item id (integer key) to count (engine Integer).
  engine::Dictionary* getItems() const { return m_items; }
  engine::Dictionary* getItemFrags() const { return m_itemFrags; }
  engine::Dictionary* getCardFrags() const { return m_cardFrags; }

  bool isFragmentFullWithoutUf(int itemId) const;
  int getFragExchangeStatus(int itemId) const;
  bool canFragExchange(int itemId) const { return getFragExchangeStatus(itemId) != kFragExchangeNotEnough; }
  int getCardCompleteFragNum() const;
  int getItemCompleteFragNum() const;
  int getCompleteFragItemNum() const { return getCardCompleteFragNum() + getItemCompleteFragNum(); }

 private:
  static void fill(engine::Dictionary* target, const engine::Array* items);
  engine::Dictionary* dictionaryFor(int itemId) const;
  int completeIn(const engine::Dictionary* frags) const;

  engine::Dictionary* m_items;
  engine::Dictionary* m_itemFrags;
  engine::Dictionary* m_cardFrags;
};
