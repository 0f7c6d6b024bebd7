// The shop screen over the town, against the stand-in server and the payment
// stand-in.
// Cases: ShopDraw.ReachesTheResultOncePerTap (free and paid draws of each kind),
// ShopRecharge.PurchaseOutcomeIsWhatTheDialogSays (success, credited once by the balance request; fail; a success
// the payment platform cannot take fails), ShopRecharge.MonthCardAsksTheServerFirst (and credits its 300 gems),
// ShopScreen.VipRowsShowRewardsAndClaims, ShopScreen.MissingRowsShowNothingStale,
// ShopScreen.GemMartPurchaseBuysTheConfirmedSlot, ShopScreen.GoodsPriceIconStandsApartFromItsAmount,
// ShopScreen.ReopeningStartsOnTheDrawTab,
// ShopScreen.DrawPanelGlowsStandInTheirPanelsMiddle, ShopScreen.RechargeArrowsShowWhichWayHasAPage,
// ShopScreen.PriceStandsCentredOnItsButton, ShopScreen.RechargeTilesStandWholeOnTheirPage,
// ShopScreen.GemShortageLeadsToRecharge, ShopScreen.FriendPointShortageIsToldToThePlayer,
// HollowShopDraw.ADrawWithoutResultsIsAFailedOne (the player told, what it changed asked for again).
#include "ShopFixture.h"
#include "animation/ZRCharaInst.h"
#include "app/UIDataSharer.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/MoneyView.h"
#include "data/config/DrawCardConfig.h"
#include "data/config/DrawCardDat.h"
#include "data/model/CardBagData.h"
#include "data/model/PlayerData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "data/config/QuestConfig.h"
#include "screens/cards/DrawCardResultView.h"
#include "screens/shop/GemNotEnoughPopUp.h"
#include "screens/shop/IapSubView.h"
#include "screens/shop/ShopLayer.h"
#include "screens/shop/VipCell.h"
#include "screens/shop/VipShopSubView.h"
#include "data/model/ShopItem.h"
#include "support/WindowLayout.h"

namespace zr::test {
namespace {

constexpr const char* kDraw = "gamelogic.cardHandler.draw";

class ShopScreen : public ShopTest {
 protected:
  ShopLayer* openShop(int tab) {
    open<BaseLayer>(kGameStateTown);
    game->showShop(tab, false);
    frames(2);
    auto* shop = dynamic_cast<ShopLayer*>(game->layerByType(kGameStateShop, tab));
    EXPECT_NE(shop, nullptr);
    EXPECT_TRUE(shop && shop->getParent()) << "the shop is not laid over";
    return shop;
  }
  PlayerData* player() { return GetGameData()->getPlayerData(); }
  // The amount on the shop's gem counter (object 1).
  static std::string shownGems(engine::Node* root) {
    for (engine::Node* n : root->getChildren()) {
      if (auto* m = dynamic_cast<MoneyView*>(n); m && m->getObjId() == 1) return m->getLabel()->getStringValue();
      std::string inside = shownGems(n);
      if (!inside.empty()) return inside;
    }
    return "";
  }
};

struct DrawCase {
  const char* button;
  int type;
  bool free;
  int cards;
};

class ShopDraw : public ShopScreen, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ShopDraw, ReachesTheResultOncePerTap) {
  const DrawCase& c = GetParam();
  enoughForEveryDraw();
  ShopLayer* shop = openShop(kShopTabDrawCard);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(player()->canFreeDrawCard());
  if (!c.free && (c.type == 1 || c.type == 3)) {
    // The single draw's free one goes first, so the next one is paid.
    tapIn(shop, c.button);
    ASSERT_TRUE(until([&] { return shop->getResultShowCount() == 1; }));
    // Back from the first result to the shop, as its return button does.
    auto* result = dynamic_cast<DrawCardResultView*>(game->layerByType(kGameStateDrawCardResult, 0));
    ASSERT_NE(result, nullptr);
    result->onReturnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
  }
  const int shownBefore = shop->getResultShowCount();
  const int gems = player()->getGem(), points = player()->getFriendPoint();
  const int cards = static_cast<int>(GetGameData()->getCardBagData()->getCards()->count());
  mark();
  frames(1);
  ASSERT_TRUE(until([&] { return !game->isTouchProtected(); }));
  // A double tap: the second one finds the draw in flight.
  engine::ui::Widget* button = in(shop, c.button);
  ASSERT_NE(button, nullptr);
  tapAt(centreOf(button));
  tapAt(centreOf(button));
  ASSERT_TRUE(until([&] { return shop->getResultShowCount() == shownBefore + 1; })) << c.button;
  EXPECT_EQ(count(kDraw), 1);
  EXPECT_EQ(shop->getLastResultDrawType(), c.type);
  EXPECT_EQ(UIDataSharer::getInstance()->getLastDrawType(), c.type);
  ASSERT_NE(shop->getLastDropList(), nullptr);
  EXPECT_EQ(static_cast<int>(shop->getLastDropList()->count()), c.cards);
  EXPECT_EQ(static_cast<int>(GetGameData()->getCardBagData()->getCards()->count()), cards + c.cards);
  // The result screen is laid inside the shop.
  auto* result = dynamic_cast<DrawCardResultView*>(game->layerByType(kGameStateDrawCardResult, 0));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getParent(), shop);
  const bool gemDraw = c.type <= 2;
  if (c.free) {
    EXPECT_EQ(player()->getGem(), gems);
    EXPECT_EQ(player()->getFriendPoint(), points);
  } else {
    EXPECT_LT(gemDraw ? player()->getGem() : player()->getFriendPoint(), gemDraw ? gems : points);
  }
  // The used free draw starts its countdown on the panel.
  if (c.free && c.type == 1) {
    EXPECT_FALSE(shop->isGemGlowOn());
  }
  shot(std::string("draw_") + c.button + (c.free ? "_free" : "_paid"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShopDraw,
                         ::testing::Values(DrawCase{"gem_one_draw_btn", 1, true, 1},
                                           DrawCase{"gem_one_draw_btn", 1, false, 1},
                                           DrawCase{"gem_ten_draw_btn", 2, false, 10},
                                           DrawCase{"coin_one_draw_btn", 3, true, 1},
                                           DrawCase{"coin_one_draw_btn", 3, false, 1},
                                           DrawCase{"coin_ten_draw_btn", 4, false, 10}),
                         [](const auto& info) {
                           return std::string(info.param.free ? "Free" : "Paid") + std::to_string(info.param.type);
                         });

// Draw replies with every array sent as an object (hollow replies, seed 1):
// the draw's results do not arrive as a list. Such a draw is a failed one:
// the totals and cards it carries are not taken, no empty result opens, and
// the next tap is sent. The player is told, and what the server's draw
// changed is asked for again: the gems it took come back in the player record.
class HollowShopDraw : public ShopScreen {
 protected:
  void SetUp() override {
    session.setHollow("1,array-obj");
    ShopScreen::SetUp();
  }
};

TEST_F(HollowShopDraw, ADrawWithoutResultsIsAFailedOne) {
  enoughForEveryDraw();
  ShopLayer* shop = openShop(kShopTabDrawCard);
  ASSERT_NE(shop, nullptr);
  const int gems = player()->getGem(), points = player()->getFriendPoint();
  const int cards = static_cast<int>(GetGameData()->getCardBagData()->getCards()->count());
  DrawCardDat* row = GetDrawCardConfig()->getDatByDrawType(2);
  ASSERT_NE(row, nullptr);
  const char* playerInfo = "gamelogic.playerHandler.getPlayerInfo";
  mark();
  for (int sent = 1; sent <= 2; ++sent) {
    NetRecorder rec({kDraw, playerInfo});
    tapIn(shop, "gem_ten_draw_btn");
    ASSERT_TRUE(until([&] { return rec.count(kDraw) == 1; })) << "draw " << sent << " not answered";
    EXPECT_EQ(toast(), LocalizationUtil::getInstance()->getDataByKey("Shop_DrawResultLost"));
    EXPECT_EQ(shop->getResultShowCount(), 0);
    auto* result = dynamic_cast<DrawCardResultView*>(game->layerByType(kGameStateDrawCardResult, 0));
    EXPECT_TRUE(!result || result->getParent() != shop) << "an empty result was opened";
    EXPECT_EQ(player()->getGem(), gems - (sent - 1) * row->getPrice()) << "the draw reply's totals were taken";
    EXPECT_EQ(player()->getFriendPoint(), points);
    EXPECT_EQ(static_cast<int>(GetGameData()->getCardBagData()->getCards()->count()), cards);
    ASSERT_TRUE(until([&] { return rec.count(playerInfo) == 1; })) << "the player record was not asked for again";
    frames(2);
    EXPECT_EQ(count(kDraw), sent) << "the shop took no tap after a hollow draw";
    EXPECT_EQ(player()->getGem(), gems - sent * row->getPrice());
    EXPECT_EQ(shownGems(shop), std::to_string(player()->getGem())) << "the gem counter kept the old total";
    for (const char* route : {"gamelogic.cardHandler.getCardInfo", "gamelogic.itemHandler.getBagInfo",
                              "gamelogic.playerHandler.getLuckyInfo", playerInfo})
      EXPECT_EQ(count(route), sent) << route;
  }
  shot("draw_hollow");
}

struct PurchaseCase {
  const char* outcome;
  bool success;
  bool platformUp;  // false: the payment stand-in cannot reach the platform
};

class ShopRecharge : public ShopScreen, public ::testing::WithParamInterface<PurchaseCase> {
 protected:
  void logIn() { PYLKManager::getInstance()->setLoginResult(true, "buyer", "acc", "pay-tok", "", 2); }
  IapSubView* tile(ShopLayer* shop, int index) {
    engine::ui::Layout* page = shop->getPageView()->getPage(0);
    return page ? dynamic_cast<IapSubView*>(page->getChildByTag(index)) : nullptr;
  }
};

TEST_P(ShopRecharge, PurchaseOutcomeIsWhatTheDialogSays) {
  callJava<void>(kIapClass, "setOutcome", "(Ljava/lang/String;)V", jstr(GetParam().outcome));
  // Port 1 on loopback refuses at once.
  if (!GetParam().platformUp) callJava<void>(kIapClass, "setPlatform", "(Ljava/lang/String;)V", jstr("http://127.0.0.1:1"));
  logIn();
  const int gemsBefore = GetGameData()->getPlayerData()->getGem();
  ShopLayer* shop = openShop(kShopTabRecharge);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(until([] { return !GetGameData()->getIapData()->isEmpty(); }));
  frames(2);
  shot("recharge");
  // The offers run highest id first: the month card, then offer 4.
  IapSubView* offer = tile(shop, 1);
  ASSERT_TRUE(offer && offer->getIapItem());
  const int promised = offer->getIapItem()->getIapGem() + offer->getIapItem()->getIapExtraGem();
  mark();
  tapIn(offer, "price_btn");
  EXPECT_EQ(game->touchProtectionCount(GameScene::kPurchaseProtect), 1);
  const std::string expected = GetParam().success ? DialogText::format("PurchuseSuccess_Data", promised)
                                                  : std::string(shoptext::loc("PurchuseFail"));
  ASSERT_TRUE(until([&] { return dialogText() == expected; })) << dialogText();
  EXPECT_EQ(game->touchProtectionCount(GameScene::kPurchaseProtect), 0);
  EXPECT_EQ(journal(kIapClass).size(), 1u);
  // Only a success asks the server for the new offers and the balance, which
  // credits what the dialog promised, once: a resent balance request adds nothing.
  if (GetParam().success) {
    EXPECT_TRUE(until([&] { return count("gamelogic.iapHandler.items") > 0; }));
    ASSERT_TRUE(until([&] { return GetGameData()->getPlayerData()->getGem() == gemsBefore + promised; }))
        << GetGameData()->getPlayerData()->getGem() << " gems, " << gemsBefore << " + " << promised << " expected";
    NetRecorder rec({"gamelogic.snsLumoHandler.getBalance"});
    PYLKManager* sdk = PYLKManager::getInstance();
    ASSERT_GT(NetManager::getInstance()->requestSNSBalance(sdk->getOpenId(), sdk->getAccessToken(), sdk->getPayToken(),
                                                           sdk->getPf(), sdk->getPfKey(), sdk->getPlatform()),
              0);
    ASSERT_TRUE(until([&] { return rec.count("gamelogic.snsLumoHandler.getBalance") == 1; }));
    frames(5);
    EXPECT_EQ(GetGameData()->getPlayerData()->getGem(), gemsBefore + promised);
  } else {
    frames(5);
    EXPECT_EQ(count("gamelogic.iapHandler.items"), 0);
    EXPECT_EQ(count("gamelogic.snsLumoHandler.getBalance"), 0);
    EXPECT_EQ(GetGameData()->getPlayerData()->getGem(), gemsBefore);
  }
  frames(20);
  shot(std::string("recharge_") + GetParam().outcome + (GetParam().platformUp ? "" : "_platform_down"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ShopRecharge,
                         ::testing::Values(PurchaseCase{"success", true, true}, PurchaseCase{"fail", false, true},
                                           PurchaseCase{"success", false, false}),
                         [](const auto& info) {
                           return std::string(info.param.outcome) + (info.param.platformUp ? "" : "PlatformDown");
                         });

TEST_F(ShopRecharge, MonthCardAsksTheServerFirst) {
  logIn();
  const int gemsBefore = GetGameData()->getPlayerData()->getGem();
  ShopLayer* shop = openShop(kShopTabRecharge);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(until([] { return !GetGameData()->getIapData()->isEmpty(); }));
  frames(2);
  IapSubView* card = tile(shop, 0);
  ASSERT_TRUE(card && card->getIapItem());
  ASSERT_EQ(card->getIapItem()->getIapId(), IapSubView::kMonthCardId);
  EXPECT_TRUE(find(card, "moon_card_img")->isVisible());
  mark();
  frames(1);
  ASSERT_TRUE(until([&] { return !game->isTouchProtected(); }));
  engine::ui::Widget* buy = in(card, "price_btn");
  tapAt(centreOf(buy));
  tapAt(centreOf(buy));
  ASSERT_TRUE(until([&] { return dialogText() == DialogText::format("PurchuseSuccess_Data", 300); })) << dialogText();
  EXPECT_EQ(count("gamelogic.iapHandler.canBuyMonthCard"), 1);
  EXPECT_EQ(journal(kIapClass).size(), 1u);
  // The balance credits the 300 the dialog told; the card's daily gems come
  // through its gift, day by day, not with the purchase.
  ASSERT_TRUE(until([&] { return count("gamelogic.snsLumoHandler.getBalance") > 0; }));
  ASSERT_TRUE(until([&] { return GetGameData()->getPlayerData()->getGem() != gemsBefore; }));
  frames(5);
  EXPECT_EQ(GetGameData()->getPlayerData()->getGem(), gemsBefore + 300);
}

TEST_F(ShopScreen, VipRowsShowRewardsAndClaims) {
  grant([] { return NetManager::getInstance()->requestGetQuestList(); }, "gamelogic.questHandler.quests");
  ShopLayer* shop = openShop(kShopTabVip);
  ASSERT_NE(shop, nullptr);
  frames(2);
  ASSERT_EQ(GetGameData()->getVipData()->getVipLv(), 1);
  EXPECT_EQ(dynamic_cast<engine::ui::Label*>(in(shop, "vip_exp_label"))->getStringValue(), "10/400");
  EXPECT_TRUE(in(shop, "vip_desc_label")->isVisible());
  shot("vip");
  // Row of VIP 1: its reward (quest 1501) was claimed; VIP 2's is still held.
  VipCell* rows[3] = {};
  engine::TableView* table = shop->getVipTable();
  for (unsigned int i = 0; i < shop->numberOfCellsInTableView(table); ++i) {
    engine::TableViewCell* cell = table->cellAtIndex(i);
    auto* row = cell ? dynamic_cast<VipCell*>(cell->getChildByTag(VipCell::kCellTag)) : nullptr;
    if (row && row->getVipLv() <= 2) rows[row->getVipLv()] = row;
  }
  ASSERT_TRUE(rows[1] && rows[2]);
  EXPECT_TRUE(rows[1]->getGainButton()->isBright());
  EXPECT_FALSE(rows[2]->getGainButton()->isBright());
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(find(rows[2], "vip_reward_container" + std::to_string(k))->isVisible());
  EXPECT_FALSE(find(rows[2], "vip_reward_container3")->isVisible());
  EXPECT_EQ(dynamic_cast<engine::ui::Label*>(find(rows[2], "vip_reward_num1"))->getStringValue(), "x4");
  // Each row's reward title names its level.
  EXPECT_EQ(dynamic_cast<engine::ui::Label*>(find(rows[2], "vip_reward_title"))->getStringValue(), "VIP2礼包");
}

TEST_F(ShopScreen, MissingRowsShowNothingStale) {
  // A VIP level without a reward row after one with: no reward left over.
  VipCell* row = VipCell::create();
  ASSERT_NE(row, nullptr);
  row->loadVipLv(2);
  EXPECT_TRUE(find(row, "vip_reward_container0")->isVisible());
  EXPECT_TRUE(find(row, "vip_reward_num0")->isVisible());
  row->loadVipLv(9);
  // Neither an icon nor its count (which stands beside it) is left over.
  for (int k = 0; k < VipCell::kRewards; ++k) {
    EXPECT_FALSE(find(row, "vip_reward_container" + std::to_string(k))->isVisible());
    EXPECT_FALSE(find(row, "vip_reward_num" + std::to_string(k))->isVisible());
  }
  // The same for the gem dialog's next-level reward, and a tile given no offer keeps none.
  auto* gem = dynamic_cast<GemNotEnoughPopUp*>(game->popupByType(kPopUpGemNotEnough));
  ASSERT_NE(gem, nullptr);
  gem->loadQuest(GetQuestConfig()->getDatById(1502));
  EXPECT_TRUE(find(gem, "vip_reward_container1")->isVisible());
  EXPECT_TRUE(find(gem, "vip_reward_num1")->isVisible());
  gem->loadQuest(nullptr);
  for (int k = 0; k < GemNotEnoughPopUp::kRewards; ++k) {
    EXPECT_FALSE(find(gem, "vip_reward_container" + std::to_string(k))->isVisible());
    EXPECT_FALSE(find(gem, "vip_reward_num" + std::to_string(k))->isVisible());
  }
  IapSubView* tile = IapSubView::create();
  ASSERT_NE(tile, nullptr);
  tile->loadIapId(nullptr);
  EXPECT_EQ(tile->getIapItem(), nullptr);
}

TEST_F(ShopScreen, GemMartPurchaseBuysTheConfirmedSlot) {
  ShopLayer* shop = openShop(kShopTabOther);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(until([] { return GetGameData()->getShops()->getShopByType(2) != nullptr; }));
  frames(2);
  ASSERT_GE(shop->getOtherItems()->count(), 1u);
  shot("other");
  engine::ui::Layout* page = shop->getPageView()->getPage(0);
  ASSERT_NE(page, nullptr);
  auto* tile = dynamic_cast<VipShopSubView*>(page->getChildByTag(0));
  ASSERT_TRUE(tile && tile->getShopItem());
  const int slot = tile->getShopItem()->getSlot();
  tapIn(tile, "price_btn");
  frames(20);
  mark();
  pressOk(dialog());
  ASSERT_TRUE(until([&] { return toast() == shoptext::loc("SecretShopBuySuccess"); })) << toast();
  std::vector<json_t*> sent = bodies("gamelogic.itemHandler.buyShopItem");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(intOf(sent[0], "type"), 2);
  EXPECT_EQ(intOf(sent[0], "slot"), slot);
  for (json_t* j : sent) json_decref(j);
  frames(20);
  shot("other_bought");
}

// Each goods tile's price reads as its money's icon, a gap, then the amount,
// the pair on its button.
TEST_F(ShopScreen, GoodsPriceIconStandsApartFromItsAmount) {
  ShopLayer* shop = openShop(kShopTabOther);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(until([] { return GetGameData()->getShops()->getShopByType(2) != nullptr; }));
  frames(2);
  engine::ui::Layout* page = shop->getPageView()->getPage(0);
  ASSERT_NE(page, nullptr);
  int tiles = 0;
  for (engine::Node* child : page->getChildren()) {
    auto* tile = dynamic_cast<VipShopSubView*>(child);
    if (!tile || !tile->getShopItem() || !in(tile, "price_btn")->isVisible()) continue;
    ++tiles;
    const auto [iconLo, iconHi] = windowBox(in(tile, "price_img"));
    const auto [amountLo, amountHi] = windowBox(in(tile, "price_label"));
    const auto [buttonLo, buttonHi] = windowBox(in(tile, "price_btn"));
    EXPECT_GE(amountLo.x - iconHi.x, 4) << "tile " << tile->getTag() << ": the icon against the amount";
    EXPECT_GE(iconLo.x, buttonLo.x) << "tile " << tile->getTag();
    EXPECT_LE(amountHi.x, buttonHi.x) << "tile " << tile->getTag();
  }
  EXPECT_GT(tiles, 0);
}

TEST_F(ShopScreen, ReopeningStartsOnTheDrawTab) {
  // The game scene's fetch resets the tab: it does not outlive a closing.
  ShopLayer* shop = openShop(kShopTabVip);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getCurrentTag(), kShopTabVip);
  tapIn(shop, "return_btn");
  ASSERT_TRUE(until([&] { return !shop->getParent() && !game->isTouchProtected(); }));
  game->showShop(-1, false);
  frames(2);
  EXPECT_EQ(shop->getCurrentTag(), kShopTabDrawCard);
  EXPECT_TRUE(shop->getParent());
  shot("draw");
}

// Each draw panel's glow plays in the panel's middle, 20 below its centre,
// not at the panel's corner.
TEST_F(ShopScreen, DrawPanelGlowsStandInTheirPanelsMiddle) {
  ShopLayer* shop = openShop(kShopTabDrawCard);
  ASSERT_NE(shop, nullptr);
  const char* panels[] = {"gem_draw_bg", "coin_draw_bg"};
  const char* names[] = {"ui_cardshop_a", "ui_cardshop_b"};
  for (int i = 0; i < 2; ++i) {
    zr::animation::ZRCharaInst* glow = shop->getDrawPanelAnimation(i);
    ASSERT_NE(glow, nullptr) << panels[i];
    engine::ui::Widget* panel = find(shop, panels[i]);
    ASSERT_EQ(glow->getParent(), panel) << panels[i];
    EXPECT_EQ(glow->getCurrentAnimationName(), names[i]);
    EXPECT_FLOAT_EQ(glow->getPositionX(), panel->getSize().width / 2) << panels[i];
    EXPECT_FLOAT_EQ(glow->getPositionY(), panel->getSize().height / 2 - 20) << panels[i];
  }
  frames(20);
  shot("draw_panels");
}

// The recharge pages' arrows are drawn as arrows, and one with no page its way
// shows its grey picture, not the same plate as a live one.
TEST_F(ShopScreen, RechargeArrowsShowWhichWayHasAPage) {
  ShopLayer* shop = openShop(kShopTabRecharge);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(until([] { return !GetGameData()->getIapData()->isEmpty(); }));
  frames(2);
  auto* left = dynamic_cast<engine::ui::Button*>(in(shop, "iap_left_btn"));
  auto* right = dynamic_cast<engine::ui::Button*>(in(shop, "iap_right_btn"));
  ASSERT_TRUE(left && right);
  auto shown = [](engine::ui::Button* arrow) {
    auto* sprite = dynamic_cast<engine::Sprite*>(arrow->getVirtualRenderer());
    return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : std::string();
  };
  auto endsWith = [](const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  };
  struct Expect {
    int page;
    bool leftOn, rightOn;
  };
  for (Expect e : {Expect{0, false, true}, Expect{1, true, false}}) {
    if (e.page == 1) {
      tapIn(shop, "iap_right_btn");
      ASSERT_TRUE(until([&] { return shop->getPageView()->getCurPageIndex() == 1; }));
      frames(30);
    }
    const std::string where = "page " + std::to_string(e.page);
    EXPECT_EQ(left->isTouchEnabled(), e.leftOn) << where;
    EXPECT_EQ(right->isTouchEnabled(), e.rightOn) << where;
    EXPECT_TRUE(endsWith(shown(left), e.leftOn ? "arrow_left.png" : "arrow_left_off.png")) << where << ": " << shown(left);
    EXPECT_TRUE(endsWith(shown(right), e.rightOn ? "arrow_right.png" : "arrow_right_off.png"))
        << where << ": " << shown(right);
    shot("recharge_arrows_page" + std::to_string(e.page));
  }
  // Each picture is an arrow, not a filled plate: see-through corners, ink in the middle.
  for (const char* name : {"arrow_left", "arrow_left_off", "arrow_right", "arrow_right_off"}) {
    engine::Image arrow;
    ASSERT_TRUE(arrow.initWithImageFile(binaryDir() + "/assets/UI/shop_960/" + name + ".png")) << name;
    const int aw = arrow.getWidth(), ah = arrow.getHeight();
    auto alpha = [&](int x, int y) { return arrow.getData()[(static_cast<size_t>(y) * aw + x) * 4 + 3]; };
    EXPECT_EQ(alpha(1, 1), 0) << name;
    EXPECT_EQ(alpha(aw - 2, ah - 2), 0) << name;
    EXPECT_GT(alpha(aw / 2, ah / 2), 0) << name;
  }
}

// Each offer's price reads as one "￥" and amount pair centred on its button,
// whatever the amount's width.
TEST_F(ShopScreen, PriceStandsCentredOnItsButton) {
  ShopLayer* shop = openShop(kShopTabRecharge);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(until([] { return !GetGameData()->getIapData()->isEmpty(); }));
  frames(2);
  engine::ui::Layout* page = shop->getPageView()->getPage(0);
  ASSERT_NE(page, nullptr);
  int tiles = 0;
  for (engine::Node* child : page->getChildren()) {
    auto* tile = dynamic_cast<IapSubView*>(child);
    if (!tile || !tile->getIapItem()) continue;
    ++tiles;
    const std::string price = std::to_string(tile->getIapItem()->getIapPrice());
    const auto [signLo, signHi] = windowBox(in(tile, "dollor_sign_label"));
    const auto [amountLo, amountHi] = windowBox(in(tile, "price_label"));
    const auto [buttonLo, buttonHi] = windowBox(in(tile, "price_btn"));
    EXPECT_NEAR(amountLo.x, signHi.x, 1.0f) << price << ": the amount follows the sign";
    EXPECT_NEAR((signLo.x + amountHi.x) / 2, (buttonLo.x + buttonHi.x) / 2, 1.0f) << price << ": the pair is centred";
  }
  EXPECT_GT(tiles, 1);
  shot("recharge_prices");
}

// Both rows of recharge tiles stand whole on the page, which clips what
// hangs past it, and each price button on its tile's plate.
TEST_F(ShopScreen, RechargeTilesStandWholeOnTheirPage) {
  ShopLayer* shop = openShop(kShopTabRecharge);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(until([] { return !GetGameData()->getIapData()->isEmpty(); }));
  frames(2);
  engine::ui::PageView* view = shop->getPageView();
  ASSERT_NE(view, nullptr);
  const auto [pageLo, pageHi] = windowBox(view);
  engine::ui::Layout* page = view->getPage(0);
  ASSERT_NE(page, nullptr);
  auto within = [](const std::pair<engine::Vec2, engine::Vec2>& box, const std::pair<engine::Vec2, engine::Vec2>& in) {
    return box.first.x >= in.first.x - 0.5f && box.first.y >= in.first.y - 0.5f && box.second.x <= in.second.x + 0.5f &&
           box.second.y <= in.second.y + 0.5f;
  };
  int tiles = 0;
  for (engine::Node* child : page->getChildren()) {
    auto* tile = dynamic_cast<IapSubView*>(child);
    if (!tile || !tile->getIapItem()) continue;
    ++tiles;
    const auto plate = windowBox(in(tile, "bg_btn"));
    EXPECT_TRUE(within(plate, {pageLo, pageHi})) << "tile " << tile->getTag() << " past its page";
    EXPECT_TRUE(within(windowBox(in(tile, "price_btn")), plate)) << "tile " << tile->getTag() << ": price off its plate";
  }
  EXPECT_GT(tiles, 3) << "both rows hold offers";
}

TEST_F(ShopScreen, GemShortageLeadsToRecharge) {
  ShopLayer* shop = openShop(kShopTabDrawCard);
  ASSERT_NE(shop, nullptr);
  ASSERT_LT(player()->getGem(), 280);
  tapIn(shop, "gem_ten_draw_btn");
  GemNotEnoughPopUp* popup = nullptr;
  ASSERT_TRUE(until([&] {
    for (engine::Node* n : game->getPopUpLayer()->getChildren()) {
      if (auto* p = dynamic_cast<GemNotEnoughPopUp*>(n)) popup = p;
    }
    return popup != nullptr;
  }));
  frames(20);
  // VIP 1 with 10 experience: 390 gems to VIP 2, whose reward is shown.
  EXPECT_TRUE(find(popup, "vip_reward_panel")->isVisible());
  EXPECT_TRUE(find(popup, "vip_reward_container0")->isVisible());
  shot("gem_shortage");
  tapIn(popup, "button_1");
  ASSERT_TRUE(until([&] { return shop->getCurrentTag() == kShopTabRecharge && !popup->getParent(); }));
}

TEST_F(ShopScreen, FriendPointShortageIsToldToThePlayer) {
  ShopLayer* shop = openShop(kShopTabDrawCard);
  ASSERT_NE(shop, nullptr);
  const int points = player()->getFriendPoint();
  const int cards = static_cast<int>(GetGameData()->getCardBagData()->getCards()->count());
  ASSERT_LT(points, 2000);
  tapIn(shop, "coin_ten_draw_btn");
  ASSERT_TRUE(waitFor(kDraw));
  ASSERT_TRUE(until([&] { return toast() == shoptext::loc("MSGCODE4003"); })) << toast();
  EXPECT_NE(toast(), "MSGCODE4003") << "the shortage has no text";
  EXPECT_EQ(player()->getFriendPoint(), points);
  EXPECT_EQ(static_cast<int>(GetGameData()->getCardBagData()->getCards()->count()), cards);
  EXPECT_EQ(shop->getResultShowCount(), 0);
  shot("friend_point_shortage");
}

}  // namespace
}  // namespace zr::test
