// The item shops (GameState 34) and the coin shortage dialog, against the
// stand-in server.
// Cases: SecretShop.PurchaseBuysTheConfirmedGoodsOnce, SecretShop.RefreshIsConfirmedAndSentOnce,
// SecretShop.RefreshUnderAnOpenConfirmationClosesIt, SecretShop.RestocksOnceWhenTheClockRunsOut,
// SecretShop.TypesOutsideTheSixAreRefused, SecretShop.CountdownText,
// SecretShop.CoinShortageOffersShopAndFarm.
#include "ShopFixture.h"
#include "data/model/PlayerData.h"
#include "data/model/ShopData.h"
#include "data/model/ShopItem.h"
#include "data/model/Shops.h"
#include "engine/Array.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "screens/shop/CoinNotEnoughPopUp.h"
#include "screens/shop/SecretShopItemView.h"
#include "screens/shop/SecretShopLayer.h"
#include "screens/shop/ShopLayer.h"

namespace zr::test {
namespace {

// Plays the item shop through the game scene: open it, tap a tile or the refresh button, confirm
// in a dialog, then compare what the server received with what the screen and player data show.
// The screen and the tests read the same shop data, so a test can alter its countdown and watch
// the screen react. Request counts cover what was sent since the last mark(), so mark() has to
// come before the action being counted. Replies are awaited with until() or a NetRecorder, because
// they arrive while frames run.
constexpr const char* kShopRoute = "gamelogic.itemHandler.shop";
constexpr const char* kBuyRoute = "gamelogic.itemHandler.buyShopItem";
constexpr const char* kRefreshRoute = "gamelogic.itemHandler.refreshShop";

class SecretShop : public ShopTest {
 protected:
  // Waits for both the shared shop data and the screen's own goods list, since a tile needs the
  // two. A failure here is recorded without ending the test and null is returned, so callers must
  // stop with ASSERT_NE.
  SecretShopLayer* openShop(int type = 1) {
    auto* shop = open<SecretShopLayer>(kGameStateSecretShop, type);
    EXPECT_NE(shop, nullptr);
    if (!shop) return nullptr;
    // Without its shop data (a reply without its keys) the screen is no use to a test.
    const bool stocked = until([&] { return data(type) != nullptr && shop->getGoods()->count() > 0; });
    EXPECT_TRUE(stocked);
    frames(2);
    return stocked ? shop : nullptr;
  }
  static ShopData* data(int type) { return GetGameData()->getShops()->getShopByType(type); }
  // The tile showing the goods of the given slot.
  SecretShopItemView* tileOf(SecretShopLayer* shop, int slot) {
    // A table cell carries up to two tiles, tagged 0 and 1. Missing cells, disabled tiles and
    // tiles without an item are skipped, and null means no tile shows that slot.
    engine::TableView* table = shop->getTableView();
    for (unsigned int i = 0; i < shop->numberOfCellsInTableView(table); ++i) {
      engine::TableViewCell* cell = table->cellAtIndex(i);
      for (int t = 0; cell && t < 2; ++t) {
        auto* tile = dynamic_cast<SecretShopItemView*>(cell->getChildByTag(t));
        if (tile && tile->isEnabled() && tile->getShopItem() && tile->getShopItem()->getSlot() == slot) return tile;
      }
    }
    return nullptr;
  }
  CommonPopUpView* topDialog() {
    CommonPopUpView* last = nullptr;
    // The last matching child wins, so with several dialogs open this gives the one added latest.
    for (engine::Node* n : game->getTopPopUpLayer()->getChildren()) {
      if (auto* d = dynamic_cast<CommonPopUpView*>(n)) last = d;
    }
    return last;
  }
};

TEST_F(SecretShop, PurchaseBuysTheConfirmedGoodsOnce) {
  SecretShopLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  shot("secret_shop");
  SecretShopItemView* tile = tileOf(shop, 1);
  ASSERT_NE(tile, nullptr);
  // Coins and price are read before the purchase, because the reply changes the balance they are
  // checked against.
  const int money = GetGameData()->getPlayerData()->getCoin();
  const int price = tile->getShopItem()->getBuyMoneyPrice();
  tapIn(tile, "btn");
  ASSERT_NE(shop->getBuyConfirm(), nullptr);
  frames(20);
  shot("secret_shop_confirm");
  mark();
  pressOk(shop->getBuyConfirm());
  ASSERT_TRUE(until([&] { return toast() == shoptext::loc("SecretShopBuySuccess"); })) << toast();
  std::vector<json_t*> sent = bodies(kBuyRoute);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(intOf(sent[0], "type"), 1);
  EXPECT_EQ(intOf(sent[0], "slot"), 1);
  // bodies() hands over a counted reference for each body, so the caller releases them.
  for (json_t* j : sent) json_decref(j);
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), money - price);
  // Sold out now: its tile says so and a buy touch asks nothing.
  tile = tileOf(shop, 1);
  ASSERT_NE(tile, nullptr);
  EXPECT_FALSE(tile->getShopItem()->canBuyMore());
  EXPECT_TRUE(find(tile, "allsoldlabel")->isVisible());
  tapIn(tile, "btn");
  EXPECT_EQ(shop->getBuyConfirm(), nullptr);
  frames(20);
  shot("secret_shop_sold");
}

TEST_F(SecretShop, RefreshIsConfirmedAndSentOnce) {
  SecretShopLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  // The two visibility checks below hold only for a refresh that costs something.
  ASSERT_GT(data(1)->getRefreshCost(), 0);
  EXPECT_TRUE(find(shop, "cost_value")->isVisible());
  EXPECT_FALSE(find(shop, "free_num")->isVisible());
  tapIn(shop, "refresh_btn");
  CommonPopUpView* confirm = topDialog();
  ASSERT_NE(confirm, nullptr);
  mark();
  frames(20);
  // tapAt(), unlike tapIn(), does not wait for the touch shield to lift.
  ASSERT_TRUE(until([&] { return !game->isTouchProtected(); }));
  engine::ui::Button* ok = nullptr;
  // The OK button is picked by its tag among the visible ones, so its position in the dialog does
  // not matter.
  for (int i = 1; i <= 3; ++i) {
    if (confirm->getButton(i) && confirm->getButton(i)->isVisible() && confirm->getButton(i)->getTag() == kButtonTagOk) {
      ok = confirm->getButton(i);
    }
  }
  ASSERT_NE(ok, nullptr);
  tapAt(centreOf(ok));
  // A second refresh confirmed before the answer is not sent.
  shop->onRefreshConfirm(ok, confirm);
  NetRecorder rec({kRefreshRoute});
  ASSERT_TRUE(until([&] { return rec.count(kRefreshRoute) == 1; }));
  EXPECT_EQ(count(kRefreshRoute), 1);
}

TEST_F(SecretShop, RefreshUnderAnOpenConfirmationClosesIt) {
  SecretShopLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  SecretShopItemView* tile = tileOf(shop, 2);
  ASSERT_NE(tile, nullptr);
  tapIn(tile, "btn");
  CommonPopUpView* confirm = shop->getBuyConfirm();
  ASSERT_NE(confirm, nullptr);
  // Keeps the dialog alive after the screen lets go of it, as it is still used below. The release
  // at the end balances this.
  confirm->retain();
  // New goods arrive while the player reads the confirmation.
  NetRecorder rec({kShopRoute});
  NetManager::getInstance()->requestShopInfo(1);
  ASSERT_TRUE(until([&] { return rec.count(kShopRoute) == 1; }));
  EXPECT_EQ(shop->getBuyConfirm(), nullptr);
  // Either stage of closing counts: still hiding, or already taken off its layer.
  EXPECT_TRUE(confirm->isHiding() || !confirm->getParent());
  // Its OK, were it still reached, buys nothing.
  mark();
  shop->onBuyConfirm(confirm->getButton(1), confirm);
  // Gives a wrongly sent request time to reach the server before the count.
  frames(10);
  EXPECT_EQ(count(kBuyRoute), 0);
  confirm->release();
}

TEST_F(SecretShop, RestocksOnceWhenTheClockRunsOut) {
  SecretShopLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  ShopData* d = data(1);
  // At 30 frames a second, 1.5 seconds run out about halfway through the 90 frames below.
  d->setCD(1.5);
  mark();
  NetRecorder rec({kShopRoute});
  frames(90);  // three seconds of the game's clock
  ASSERT_TRUE(until([&] { return rec.count(kShopRoute) == 1; }));
  // Another second, in which a repeated request would show up.
  frames(30);
  EXPECT_EQ(count(kShopRoute), 1);
  // The reply's countdown (an hour) runs again on the screen.
  EXPECT_GT(data(1)->getCD(), 3000);
  // Needs the clock to have ticked below the full hour: 3599 seconds read 00:59:59, while 3600
  // would read 01:00:00.
  EXPECT_EQ(dynamic_cast<engine::ui::Label*>(find(shop, "timer_value"))->getStringValue().substr(0, 3), "00:");
  shot("secret_shop_restocked");
  // A server that answers a restock with 0 again is not asked again and again.
  NetRecorder posts({"notify_secretshoprefresh"});
  data(1)->setCD(0.1);
  frames(10);
  ASSERT_EQ(posts.count("notify_secretshoprefresh"), 1u);
  data(1)->setCD(0);
  frames(90);
  EXPECT_EQ(posts.count("notify_secretshoprefresh"), 1u);
}

TEST_F(SecretShop, TypesOutsideTheSixAreRefused) {
  SecretShopLayer* shop = openShop(kShopTypeGemMart);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getType(), kShopTypeGemMart);
  shot("gem_mart_shop");
  // 0 and 7 lie just outside the range 1 to 6, the others far from it. A refused type must leave
  // the current one unchanged.
  for (int bad : {0, 7, -1, 1 << 30}) EXPECT_FALSE(shop->setType(bad)) << bad;
  EXPECT_EQ(shop->getType(), kShopTypeGemMart);
  // Through the scene the screen keeps its type and shows it.
  game->setNextState(kGameStateSecretShop, 9);
  settle();
  EXPECT_EQ(shop->getType(), kShopTypeGemMart);
}

TEST_F(SecretShop, CountdownText) {
  // 3725.9 is 3600 + 2 * 60 + 5.9, and the fraction is dropped. Hours do not wrap at 24, and a
  // negative time reads as zero.
  const std::pair<double, const char*> cases[] = {
      {3725.9, "01:02:05"}, {25 * 3600 + 61, "25:01:01"}, {-4, "00:00:00"}, {0, "00:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(SecretShopLayer::formatCD(seconds), text) << seconds;
}

TEST_F(SecretShop, CoinShortageOffersShopAndFarm) {
  SecretShopLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  // Adding the negative of the whole balance leaves no coins, and grant() returns only after the
  // answer has come.
  grant([] { return NetManager::getInstance()->requestPlayerAddMoney(-GetGameData()->getPlayerData()->getCoin()); },
        "gamelogic.testHandler.playerAddMoney");
  SecretShopItemView* tile = tileOf(shop, 3);
  ASSERT_NE(tile, nullptr);
  tapIn(tile, "btn");
  // The shortage shows up after the purchase is confirmed, not on the buy touch.
  pressOk(shop->getBuyConfirm());
  CoinNotEnoughPopUp* popup = nullptr;
  ASSERT_TRUE(until([&] {
    for (engine::Node* n : game->getPopUpLayer()->getChildren()) {
      if (auto* p = dynamic_cast<CoinNotEnoughPopUp*>(n)) popup = p;
    }
    return popup != nullptr;
  }));
  frames(20);
  shot("coin_shortage");
  tapIn(popup, "buy_button");
  auto* mart = dynamic_cast<ShopLayer*>(game->layerByType(kGameStateShop, kShopTabOther));
  ASSERT_NE(mart, nullptr);
  // The shop layer can exist before it is laid over the scene, so its parent is awaited as well as
  // the shield.
  ASSERT_TRUE(until([&] { return mart->getParent() && !game->isTouchProtected(); }));
  EXPECT_EQ(mart->getCurrentTag(), kShopTabOther);
  game->hideShop();
  // The farm button leads to the activities.
  game->showCoinNotEnoughPopUp();
  frames(20);
  // popup still points at the dialog found earlier, so this step relies on the scene showing that
  // same object again.
  tapIn(popup, "farm_button");
  ASSERT_TRUE(until([&] { return game->m_currentState == kGameStateActivity; }));
}

}  // namespace
}  // namespace zr::test
