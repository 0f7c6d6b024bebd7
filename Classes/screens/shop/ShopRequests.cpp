/*
 * Sends the shop's four requests through one SendOnce guard per route. Each call looks up its
 * guard by route string and hands it a lambda that makes the NetManager call, so the guard decides
 * whether the request goes out. The guards are shared by all callers, so a purchase pending from
 * one screen also holds back another.
 */
#include "screens/shop/ShopRequests.h"

#include "network/NetManager.h"
#include "screens/cards/SendOnce.h"

namespace {

// Kept for the whole run: a guard must outlive every screen that taps it,
// and none is destroyed while the notification centre still calls it.
SendOnce& guard(const char* route) {
  static SendOnce* draw = new SendOnce("gamelogic.cardHandler.draw");
  static SendOnce* buy = new SendOnce("gamelogic.itemHandler.buyShopItem");
  static SendOnce* refresh = new SendOnce("gamelogic.itemHandler.refreshShop");
  static SendOnce* monthCard = new SendOnce("gamelogic.iapHandler.canBuyMonthCard");
  // A route that matches none of these three gets the month-card guard, so a new route needs its
  // own entry here.
  for (SendOnce* g : {draw, buy, refresh}) {
    if (g->getRoute() == route) return *g;
  }
  return *monthCard;
}

NetManager* net() { return NetManager::getInstance(); }

}  // namespace

bool ShopRequests::drawCard(int type) {
  return guard("gamelogic.cardHandler.draw").send([type] { return net()->requestDrawCard(type); });
}

bool ShopRequests::buyShopItem(int type, int slot) {
  return guard("gamelogic.itemHandler.buyShopItem").send([type, slot] { return net()->requestShopBuyItem(type, slot); });
}

bool ShopRequests::refreshShop(int type) {
  return guard("gamelogic.itemHandler.refreshShop").send([type] { return net()->requestShopRefresh(type); });
}

bool ShopRequests::canBuyMonthCard() {
  return guard("gamelogic.iapHandler.canBuyMonthCard").send([] { return net()->requestIapCanBuyMonthCard(); });
}

bool ShopRequests::isBuying() { return guard("gamelogic.itemHandler.buyShopItem").isInFlight(); }
