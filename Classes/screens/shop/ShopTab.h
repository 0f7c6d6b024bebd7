// ShopTab: the four tabs of the shop screen (its sub-state).
#pragma once

enum ShopTab {
  kShopTabDrawCard = 0,
  kShopTabRecharge = 1,
  kShopTabVip = 2,
  kShopTabOther = 3,
};
