// ShopData: one shop: its goods by slot, what a refresh costs, and the
// countdown to its next refresh, which tells the screens once when it runs out.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

enum ShopType {
  kShopTypeSecret = 1,
  kShopTypeGemMart = 2,
  kShopTypeLadder = 3,
  kShopTypeTower = 4,
  kShopTypeDarkDoor = 5,
  kShopTypeGuild = 6,
};

class ShopData : public engine::Ref {
 public:
  static ShopData* create();
  ShopData();
  ~ShopData() override;

  virtual int getType() const { return m_type; }
  virtual double getCD() const { return m_cd; }
  virtual int getRefreshCost() const { return m_refreshCost; }
  virtual int getRefreshMoneyType() const { return m_refreshMoneyType; }
  virtual int getRefreshFreeCount() const { return m_refreshFreeCount; }
  // slot (integer key) to shop item.
  virtual engine::Dictionary* getShopItems() const { return m_shopItems; }
  void setType(int v) { m_type = v; }
  // Only a countdown above 0 may post again when it runs out: a server that
  // keeps answering 0 must not be asked again and again.
  void setCD(double v);

  // False (nothing changed) for null or a shop lacking one of its keys; the
  // goods are replaced when "items" is present.
  bool parse(const engine::Dictionary* data);
  void buy(int slot);
  // The countdown has no floor; crossing 0 posts "notify_secretshoprefresh"
  // with the shop type, once per crossing.
  void updateData(float dt);

 private:
  int m_type = 0;
  double m_cd = 0;
  int m_refreshCost = 0;
  int m_refreshMoneyType = 0;
  int m_refreshFreeCount = 0;
  // Set by the post, cleared only by a countdown above 0.
  bool m_refreshPosted = false;
  engine::Dictionary* m_shopItems;
};
