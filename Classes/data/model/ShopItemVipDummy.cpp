/*
 * Creates the item autoreleased; a caller that keeps it must retain it.
 */
#include "data/model/ShopItemVipDummy.h"

ShopItemVipDummy* ShopItemVipDummy::create() {
  auto* item = new ShopItemVipDummy();
  item->autorelease();
  return item;
}
