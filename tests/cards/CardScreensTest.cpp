// The card list through the game scene: rows of five from the bottom-up
// table (6 cards: five on top, one below at x = 25); browsing with a class
// filter, the filter reset by a mode switch and a sub-state outside the modes
// refused; a browse tap opening the growth detail; sell mode's marks, price,
// auto-sell skipping grouped and locked cards, the confirmation's heads and
// warning, the sell request sent once with only owned cards, the screen left
// before the reply and the sold cards gone with it; the seventh fodder card
// refused; the exp preview of a level without a row; send mode's grey confirm until a card is chosen and the send
// dialog; the bag-full dialog's extend purchase and its sell road back.
#include <gtest/gtest.h>

#include <algorithm>

#include "CardsFixture.h"
#include "app/dialogs/CommonPopUpView.h"
#include "data/config/CardInfoConfig.h"
#include "engine/LabelTTF.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "screens/cards/CardBagNotEnoughPopUp.h"
#include "screens/cards/CardDetailLayer.h"
#include "screens/cards/CardSetLayer.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/SellConfirmPopUp.h"
#include "screens/cards/SendConfirmPopUp.h"
#include "screens/cards/WidgetText.h"

using namespace engine;
using namespace zr::test;

namespace {

constexpr const char* kSellRoute = "gamelogic.cardHandler.sellCard";

class CardList : public CardsTest {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    startScene();
  }
  CardSetLayer* list(int mode) { return dynamic_cast<CardSetLayer*>(open(kGameStateCardSet, mode)); }
  // The widget of a uid on show and a tap at its centre.
  void tapCard(CardSetLayer* screen, int uid) {
    settle();
    MainCardView* view = screen->viewOfUid(uid);
    ASSERT_NE(view, nullptr) << uid;
    tap(view->convertToWorldSpace(Vec2(60, 120)));
    step(1, 1.0f / 30);
  }
  template <class T>
  T* dialogIn(Node* parent) {
    for (Node* child : parent->getChildren())
      if (auto* d = dynamic_cast<T*>(child)) return d;
    return nullptr;
  }
};

TEST_F(CardList, BrowseRowsFilterAndDetail) {
  for (int uid = 1; uid <= 6; ++uid) own(uid, uid <= 3 ? 11001 : 12001, uid);
  CardSetLayer* screen = list(kCardSetBrowse);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getRowNum(), 2);
  ASSERT_EQ(screen->getListedCards().size(), 6u);
  // The sixth card sits alone on the lower row, at x = 25; the rest of that row is off.
  TableViewCell* lower = screen->getTableView()->cellAtIndex(0);
  ASSERT_NE(lower, nullptr);
  auto* first = dynamic_cast<MainCardView*>(lower->getChildByTag(0));
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->getPosition().x, 25);
  EXPECT_EQ(first->getCardData(), screen->getListedCards()[5]);
  EXPECT_FALSE(lower->getChildByTag(1)->isVisible());
  EXPECT_EQ(WidgetText::get(screen->getCountLabel()), LocalizationUtil::getInstance()->getFormattedDataByKey("Cards_MyCardNum", 6, 40));
  EXPECT_FALSE(screenshot("cardset_browse").empty());

  tapWidget(rootOf(screen), "class_button_2");
  EXPECT_EQ(screen->getClassFilter(), 2);
  EXPECT_EQ(screen->getListedCards().size(), 3u);
  for (CardData* c : screen->getListedCards()) EXPECT_EQ(c->getCardClass(), 2);
  EXPECT_FALSE(screenshot("cardset_filter_class2").empty());

  // A sub-state outside the modes is refused: the list keeps its mode and filter.
  open(kGameStateCardSet, 12);
  EXPECT_EQ(screen->getType(), kCardSetBrowse);
  EXPECT_EQ(screen->getClassFilter(), 2);
  // Another mode starts from all classes.
  list(kCardSetUpgradeMain);
  EXPECT_EQ(screen->getClassFilter(), 0);
  list(kCardSetBrowse);

  // A browse tap opens the growth detail over the list.
  tapCard(screen, 1);
  settle();
  auto* detail = dialogIn<CardDetailLayer>(game->getPopUpLayer());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getType(), 1);
  EXPECT_EQ(detail->getCardData()->getUid(), 1);
  EXPECT_EQ(sharer()->getLastCardDetail(), detail->getCardData());
  EXPECT_FALSE(screenshot("carddetail_growth").empty());
}

// A node's box in world space.
Rect nodeBox(Node* node) {
  const Vec2 low = node->convertToWorldSpace(Vec2(0, 0));
  const Vec2 high = node->convertToWorldSpace(Vec2(node->getContentSize().width, node->getContentSize().height));
  return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// The evolution list's condition text sits under its card, clear of the
// card's name, on the lower row (its base line 30 up) as on the upper one.
TEST_F(CardList, EvolutionConditionsStayClearOfTheNames) {
  for (int uid = 1; uid <= 6; ++uid) own(uid, 11001, uid == 1 ? 30 : 5);
  CardSetLayer* screen = list(kCardSetEvolutionMain);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->getRowNum(), 2);
  for (unsigned int index : {0u, 1u}) {
    TableViewCell* cell = screen->getTableView()->cellAtIndex(index);
    ASSERT_NE(cell, nullptr) << index;
    auto* view = dynamic_cast<MainCardView*>(cell->getChildByTag(0));
    auto* label = dynamic_cast<LabelTTF*>(cell->getChildByTag(CardSetLayer::kLabelTagBase));
    ASSERT_TRUE(view && label && view->getNameLabel()) << index;
    ASSERT_TRUE(label->isVisible());
    ASSERT_FALSE(label->getString().empty());
    const Rect name = nodeBox(view->getNameLabel());
    const Rect text = nodeBox(label);
    EXPECT_FALSE(name.intersectsRect(text)) << "row " << index << ": the condition lies on the name";
    EXPECT_LT(text.getMidY(), nodeBox(view).getMinY() + 10) << "row " << index << ": not under the card";
  }
  EXPECT_FALSE(screenshot("cardset_evolution_main").empty());
}

TEST_F(CardList, SellMarksAutoSellAndTheRoundTrip) {
  own(1, 11001);           // grouped
  own(2, 40101);           // exp card
  own(3, 40101, 1, true);  // locked exp card
  own(4, 40201);           // skill book
  own(5, 12002, 5);        // 4 stars: valuable
  group({1});
  CardSetLayer* screen = list(kCardSetSell);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getListedCards().size(), 3u);
  // The coin counter shown in this mode stands clear of the title.
  ui::Widget* coins = ui::Helper::seekWidgetByName(rootOf(screen), "coin_panel");
  ASSERT_NE(coins, nullptr);
  ASSERT_FALSE(coins->getChildren().empty());
  auto* counter = dynamic_cast<ui::Widget*>(coins->getChildren().front());
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(counter->isVisible());
  EXPECT_FALSE(overlaps(counter, ui::Helper::seekWidgetByName(rootOf(screen), "title_img")));
  tapCard(screen, 5);
  EXPECT_TRUE(sharer()->isSelledCardsSelected(5));
  EXPECT_TRUE(screen->viewOfUid(5)->isSelected());
  const std::string onePrice = WidgetText::get(screen->getSellPriceLabel());
  EXPECT_NE(onePrice, "0");
  tapCard(screen, 5);
  EXPECT_FALSE(sharer()->isSelledCardsSelected(5));
  EXPECT_EQ(WidgetText::get(screen->getSellPriceLabel()), "0");

  // Auto-sell takes the free exp card and the skill book, never the locked or grouped ones.
  ui::Widget* root = rootOf(screen);
  tapWidget(root, "monster_filter_button");
  EXPECT_TRUE(screen->isAutoSell());
  std::vector<int> chosen = sharer()->getSellCardIds();
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, (std::vector<int>{2, 4}));
  tapCard(screen, 5);
  EXPECT_FALSE(screenshot("cardset_sell").empty());

  tapWidget(root, "sell_btn");
  settle();
  auto* confirm = dialogIn<SellConfirmPopUp>(screen);
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->getWarning()->isVisible());
  EXPECT_FALSE(screenshot("sell_confirm").empty());
  // One selected card is gone before the OK: it is not sent.
  bag()->removeCard(4);
  tapWidget(confirm->getRootPanel(), "button_1");
  settle();
  ASSERT_EQ(sentCount(kSellRoute), 1);
  Array* sentUids = dynamic_cast<Array*>(lastBody(kSellRoute)->objectForKey(std::string("cardUids")));
  ASSERT_NE(sentUids, nullptr);
  EXPECT_EQ(sentUids->count(), 2u);
  // A second confirmation while the first is in flight sends nothing.
  screen->onSellBtnTouched(nullptr, ui::TOUCH_EVENT_ENDED);
  settle();
  ASSERT_NE(dialogIn<SellConfirmPopUp>(screen), nullptr);
  tapWidget(confirm->getRootPanel(), "button_1");
  settle();
  EXPECT_EQ(sentCount(kSellRoute), 1);
  EXPECT_TRUE(confirm->isSellInFlight());

  // The player leaves before the reply; the reply still takes the sold cards out.
  open(kGameStateBook, 0);
  Dictionary* echo = Dictionary::create();
  echo->setObject(sentUids, "cardUids");
  Dictionary* money = Dictionary::create();
  money->setObject(String::create("900"), "money");
  reply(kSellRoute, money, echo);
  EXPECT_FALSE(bag()->isMyCard(2));
  EXPECT_FALSE(bag()->isMyCard(5));
  EXPECT_TRUE(bag()->isMyCard(3));
  EXPECT_TRUE(bag()->isMyCard(1));
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), 900);
  EXPECT_FALSE(confirm->isSellInFlight());
}

TEST_F(CardList, FailedSellKeepsCardsAndSelection) {
  own(2, 40101);
  CardSetLayer* screen = list(kCardSetSell);
  ASSERT_NE(screen, nullptr);
  tapCard(screen, 2);
  Dictionary* echo = Dictionary::create();
  Array* uids = Array::create();
  uids->addObject(Integer::create(2));
  echo->setObject(uids, "cardUids");
  reply(kSellRoute, nullptr, echo, "2");
  EXPECT_TRUE(bag()->isMyCard(2));
  EXPECT_TRUE(sharer()->isSelledCardsSelected(2));
}

TEST_F(CardList, SeventhFodderCardIsRefused) {
  own(1, 11001, 5);
  for (int uid = 2; uid <= 8; ++uid) own(uid, 61001);
  sharer()->setUpgradeMainCardId(1);
  CardSetLayer* screen = list(kCardSetUpgradeFodder);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getListedCards().size(), 7u);
  for (int uid = 2; uid <= 7; ++uid) tapCard(screen, uid);
  EXPECT_EQ(sharer()->getUpgradeCardIds().size(), 6u);
  tapCard(screen, 8);
  EXPECT_EQ(sharer()->getUpgradeCardIds().size(), 6u);
  EXPECT_EQ(toast(), LocalizationUtil::getInstance()->getDataByKey("Upgrade_FullCard"));
  EXPECT_FALSE(screen->viewOfUid(8)->isSelected());
  EXPECT_TRUE(screen->getMainCardPanel()->isVisible());
  EXPECT_FALSE(screenshot("cardset_fodder").empty());
  // A selected card taps off again.
  tapCard(screen, 3);
  EXPECT_FALSE(sharer()->isUpgradeSelected(3));
}

TEST_F(CardList, ALongToastStaysOnItsPlate) {
  ASSERT_NE(list(kCardSetBrowse), nullptr);
  // The plate and the text's left and right ends in window points.
  auto spans = [this](float& plateL, float& plateR, float& textL, float& textR) {
    for (Node* child : game->getMessageLayer()->getChildren()) {
      auto* plate = dynamic_cast<Sprite*>(child);
      if (!plate || !plate->isVisible()) continue;
      for (Node* inner : plate->getChildren()) {
        auto* label = dynamic_cast<LabelTTF*>(inner);
        if (!label) continue;
        plateL = plate->convertToWorldSpace(Vec2(0, 0)).x;
        plateR = plate->convertToWorldSpace(Vec2(plate->getContentSize().width, 0)).x;
        textL = label->convertToWorldSpace(Vec2(0, 0)).x;
        textR = label->convertToWorldSpace(Vec2(label->getContentSize().width, 0)).x;
        return true;
      }
    }
    return false;
  };
  float pl = 0, pr = 0, tl = 0, tr = 0;
  game->showMsg("The defence needs at least one card in every single row of the field");
  ASSERT_TRUE(spans(pl, pr, tl, tr));
  EXPECT_LE(pl, tl);
  EXPECT_GE(pr, tr);
  const float wide = pr - pl;
  // A short one goes back to the plate as drawn.
  game->showMsg("Saved");
  ASSERT_TRUE(spans(pl, pr, tl, tr));
  EXPECT_LT(pr - pl, wide);
  EXPECT_LE(pl, tl);
  EXPECT_GE(pr, tr);
}

TEST_F(CardList, ExpPreviewWithoutALevelRowReadsFull) {
  // Level 99 has no row in the level tables: no need to divide by.
  own(1, 11001, 99);
  own(2, 61001);
  sharer()->setUpgradeMainCardId(1);
  CardSetLayer* screen = list(kCardSetUpgradeFodder);
  ASSERT_NE(screen, nullptr);
  tapCard(screen, 2);
  auto* bar = dynamic_cast<ui::LoadingBar*>(ui::Helper::seekWidgetByName(screen->getMainCardPanel(), "main_card_exp_bar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 100);
}

TEST_F(CardList, SendChoosesOneCardThenConfirms) {
  own(1, 11002);
  own(2, 12002);
  own(3, 11001);  // 3 stars: never sent
  CardSetLayer* screen = list(kCardSetSend);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getListedCards().size(), 2u);
  EXPECT_FALSE(screen->getConfirmButton()->isTouchEnabled());
  tapCard(screen, 1);
  EXPECT_EQ(screen->getChosenSendUid(), 1);
  EXPECT_TRUE(screen->getConfirmButton()->isTouchEnabled());
  tapCard(screen, 2);
  EXPECT_EQ(screen->getChosenSendUid(), 2);
  EXPECT_FALSE(screen->viewOfUid(1)->isSelected());
  EXPECT_TRUE(screen->viewOfUid(2)->isSelected());
  screen->onSellBtnTouched(nullptr, ui::TOUCH_EVENT_ENDED);
  settle();
  auto* send = dialogIn<SendConfirmPopUp>(screen);
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->getCardView()->getCardData()->getUid(), 2);
  const std::string name = GetCardInfoConfig()->getDatByID(send->getCardView()->getCardData()->getType())->getCardName();
  EXPECT_NE(WidgetText::get(send->getNameLabel()).find(name), std::string::npos);
  // The name stands clear of the card's frame and of the question below it.
  EXPECT_FALSE(overlaps(send->getNameLabel(), ui::Helper::seekWidgetByName(send->getRootPanel(), "bg")));
  EXPECT_FALSE(overlaps(send->getNameLabel(), ui::Helper::seekWidgetByName(send->getRootPanel(), "desc1")));
  EXPECT_FALSE(screenshot("send_confirm").empty());
  const size_t before = sentRoutes().size();
  tapWidget(send->getRootPanel(), "button_1");
  settle();
  // Nothing carries a card anywhere: no request and no success shown.
  EXPECT_EQ(sentRoutes().size(), before);
  EXPECT_EQ(toast(), "");
}

TEST_F(CardList, BagFullExtendsOrSellsAndReturns) {
  own(1, 40101);
  game->showCardBagFullPopUp(kGameStateSelectLevel, 2);
  settle();
  auto* full = dialogIn<CardBagNotEnoughPopUp>(game->getPopUpLayer());
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getReturnState(), kGameStateSelectLevel);
  EXPECT_FALSE(screenshot("bag_full").empty());
  tapWidget(full->getRootPanel(), "extend_button");
  settle();
  auto* cost = dialogIn<CommonPopUpView>(game->getPopUpLayer());
  ASSERT_NE(cost, nullptr);
  EXPECT_FALSE(screenshot("bag_extend_cost").empty());
  tapWidget(cost->getRootPanel(), "button_1");
  settle();
  EXPECT_EQ(sentCount("gamelogic.playerHandler.buyLimit"), 1);

  game->showCardBagFullPopUp(kGameStateSelectLevel, 2);
  settle();
  tapWidget(full->getRootPanel(), "sell_button");
  settle();
  for (int i = 0; i < 60 && game->getNextState() != kGameStateNone; ++i) step(1, 1.0f / 30);
  settle();
  auto* screen = dynamic_cast<CardSetLayer*>(game->getCurLayer());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getType(), kCardSetSell);
  // The list's return leads back to the level screen it came from.
  screen->onReturnBtnTouched(nullptr, ui::TOUCH_EVENT_ENDED);
  EXPECT_EQ(game->getNextState(), kGameStateSelectLevel);
}

}  // namespace
