// ShopItemVipDummy: a place-holder for a gem-mart slot the server did not
// list, carrying the VIP level that opens it.
#pragma once
#include "data/model/ShopItem.h"

class ShopItemVipDummy : public ShopItem {
 public:
  static ShopItemVipDummy* create();

  virtual int getVipLv() const { return m_vipLv; }
  virtual void setVipLv(int v) { m_vipLv = v; }

 private:
  int m_vipLv = 0;
};
