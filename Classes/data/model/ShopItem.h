// ShopItem: the goods in one slot of a shop: what it gives, in what number,
// for which currency at what price, and how often it may still be bought.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class ShopItem : public engine::Ref {
 public:
  static ShopItem* create();

  virtual int getSlot() const { return m_slot; }
  virtual void setSlot(int v) { m_slot = v; }
  virtual int getBuyCount() const { return m_buyCount; }
  virtual int getBuyLimit() const { return m_buyLimit; }
  virtual int getItemId() const { return m_itemId; }
  virtual void setItemId(int v) { m_itemId = v; }
  virtual int getCount() const { return m_count; }
  virtual void setCount(int v) { m_count = v; }
  virtual int getBuyMoneyType() const { return m_buyMoneyType; }
  virtual int getBuyMoneyPrice() const { return m_buyMoneyPrice; }

  // False (nothing changed) for null or an item lacking one of its keys.
  bool parse(const engine::Dictionary* data);
  bool canBuyMore() const { return m_buyCount < m_buyLimit; }
  // One more bought; in the gem mart the next one costs the slot's price step more.
  void buy(int shopType);

 private:
  int m_slot = 0;
  int m_buyCount = 0;
  int m_buyLimit = 0;
  int m_itemId = 0;
  int m_count = 0;
  int m_buyMoneyType = 0;
  int m_buyMoneyPrice = 0;
};
