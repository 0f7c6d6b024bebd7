// ShopRequests: the shop requests that spend the player's goods, each sent
// once until its route answers (see SendOnce), whichever screen or tile taps:
// a draw, a goods purchase, a shop refresh and the month-card check.
#pragma once

class ShopRequests {
 public:
  // True when the request went out now; false while one is in flight.
  static bool drawCard(int type);
  static bool buyShopItem(int type, int slot);
  static bool refreshShop(int type);
  static bool canBuyMonthCard();
  static bool isBuying();
};
