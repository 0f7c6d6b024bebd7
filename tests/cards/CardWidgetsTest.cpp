// The card and item widgets: the star row's alignments (a centred row of 3
// puts its middle star at the centre, of 2 half a step either side, a count
// of 0 hides every star); the jewel row by phase; the battle mark (grouped,
// not grouped, forced hidden); the level label alternating with the phase
// text on the shared clock; binding the card already shown; the item views'
// counts and the grey, covered empty tile; a long count on an item or a
// fragment tile drawn smaller on its plate, a short one at full size; a
// gallery screenshot.
#include <gtest/gtest.h>

#include <climits>

#include "CardsFixture.h"
#include "data/config/CardInfoConfig.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "screens/cards/ItemGridView.h"
#include "screens/cards/MainCardPieceView.h"
#include "screens/cards/MainCardSetView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/MainItemView.h"
#include "screens/cards/StarView.h"
#include "screens/cards/WidgetText.h"
#include "support/WindowLayout.h"

using namespace engine;
using namespace zr::test;

namespace {

class CardWidgets : public CardsTest {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    holder = ui::TouchGroup::create();
    scene->addChild(holder);
  }
  ui::TouchGroup* holder = nullptr;
};

TEST_F(CardWidgets, StarRowAlignments) {
  StarView* stars = StarView::create();
  ASSERT_NE(stars, nullptr);
  const float w = stars->getStar(0)->getSize().width;
  const float width = stars->getSize().width;
  stars->setSpacing(0);
  stars->setAlignment(StarView::kAlignCenter);
  stars->loadStarNum(3);
  EXPECT_FLOAT_EQ(stars->getStar(1)->getPosition().x, width / 2);
  EXPECT_FALSE(stars->getStar(3)->isVisible());
  stars->loadStarNum(2);
  EXPECT_FLOAT_EQ(stars->getStar(0)->getPosition().x, width / 2 - w / 2);
  EXPECT_FLOAT_EQ(stars->getStar(1)->getPosition().x, width / 2 + w / 2);
  stars->setAlignment(StarView::kAlignRight);
  EXPECT_GT(stars->getStar(0)->getPosition().x, stars->getStar(1)->getPosition().x);
  stars->loadStarNum(9);
  EXPECT_EQ(stars->getStarNum(), 5);
  stars->loadStarNum(0);
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(stars->getStar(k)->isVisible()) << k;
}

TEST_F(CardWidgets, JewelsByPhaseAndTheAlternatingLevel) {
  MainCardView* view = MainCardView::create();
  ASSERT_NE(view, nullptr);
  holder->addChild(view);
  const float x0 = view->getJewel(0)->getPosition().x;
  const float s = view->getJewel(1)->getPosition().x - x0;
  view->refreshStage(3, 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(view->getJewel(i)->isVisible());
    EXPECT_FLOAT_EQ(view->getJewel(i)->getPosition().x, x0 + i * s);
  }
  view->refreshStage(1, 4);
  EXPECT_TRUE(view->getJewel(0)->isVisible());
  EXPECT_FALSE(view->getJewel(1)->isVisible());
  EXPECT_FLOAT_EQ(view->getJewel(0)->getPosition().x, x0 + s);
  view->refreshStage(0, 4);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(view->getJewel(i)->isVisible());

  // A phase-1 card alternates level and "+1" in step with the shared clock.
  CardData* card = own(1, 11002, 12);
  view->loadCard(card);
  sharer()->setCardLabelType(1);
  sharer()->setCardLabelOpacity(200);
  view->updateCard();
  EXPECT_EQ(view->getLevelLabel()->getStringValue(), card->getPhaseString());
  sharer()->setCardLabelType(0);
  view->updateCard();
  EXPECT_EQ(view->getLevelLabel()->getStringValue(), "12");
  // A phase-0 card never alternates.
  view->loadCard(own(2, 11001, 7));
  sharer()->setCardLabelType(1);
  view->updateCard();
  EXPECT_EQ(view->getLevelLabel()->getStringValue(), "7");
}

TEST_F(CardWidgets, BattleMarkAndRebinding) {
  CardData* grouped = own(1, 11001);
  CardData* free = own(2, 12001);
  group({1});
  MainCardView* view = MainCardView::create();
  ASSERT_NE(view, nullptr);
  view->loadCard(grouped);
  EXPECT_TRUE(view->getBattleImage()->isVisible());
  view->setForceHideStatusImg(true);
  EXPECT_FALSE(view->getBattleImage()->isVisible());
  view->setForceHideStatusImg(false);
  view->loadCard(free);
  EXPECT_FALSE(view->getBattleImage()->isVisible());
  // Binding the card already bound keeps it alive.
  CardData* only = CardData::create();
  only->loadWithData(9, 0, 11001, 3, 1, 1, 100000);
  only->retain();
  view->setCardData(only);
  only->release();
  view->setCardData(view->getCardData());
  EXPECT_EQ(view->getCardData()->getLevel(), 3);
  // A type without a row changes nothing.
  CardData* stranger = CardData::create();
  stranger->loadWithData(10, 0, 999, 3, 1, 1, 100000);
  view->loadCard(stranger);
  EXPECT_EQ(view->getCardData()->getUid(), 9);
  // The big card has neither battle mark nor star row.
  MainCardView* big = MainCardView::createBig();
  ASSERT_NE(big, nullptr);
  EXPECT_TRUE(big->isBig());
  EXPECT_EQ(big->getBattleImage(), nullptr);
  EXPECT_EQ(big->getStarView(), nullptr);
}

// The level pop of an upgrade ends at the label's own size, on the big
// card (drawn twice as large) as on the normal one, played out or stopped.
TEST_F(CardWidgets, LevelPopEndsAtTheLayoutsSize) {
  CardData* card = own(1, 11001, 5);
  for (bool big : {false, true}) {
    MainCardView* view = big ? MainCardView::createBig() : MainCardView::create();
    ASSERT_NE(view, nullptr);
    holder->addChild(view);
    view->loadCard(card);
    const float designed = view->getLevelLabel()->getScale();
    view->scaleLvAnimation();
    for (int i = 0; i < 30; ++i) engine::Director::getInstance()->mainLoop(1.0f / 30);
    EXPECT_FLOAT_EQ(view->getLevelLabel()->getScale(), designed) << (view->isBig() ? "big" : "normal");
    view->scaleLvAnimation();
    engine::Director::getInstance()->mainLoop(0.1f);
    view->stopScaleLvAnimation();
    EXPECT_FLOAT_EQ(view->getLevelLabel()->getScale(), designed) << (view->isBig() ? "big" : "normal");
  }
}

TEST_F(CardWidgets, ItemViewsAndGallery) {
  ItemGridView* empty = ItemGridView::create();
  ASSERT_NE(empty, nullptr);
  empty->loadItem(1001, 0);
  EXPECT_FALSE(empty->getCountLabel()->isVisible());
  ASSERT_NE(empty->getCover(), nullptr);
  EXPECT_TRUE(empty->getCover()->isVisible());
  EXPECT_EQ(empty->getIcon()->getOpacity(), 128);
  ItemGridView* some = ItemGridView::create();
  some->loadItem(1001, 3);
  EXPECT_EQ(WidgetText::get(some->getCountLabel()), "x3");
  EXPECT_FALSE(some->getCover()->isVisible());

  MainItemView* coin = MainItemView::create();
  ASSERT_NE(coin, nullptr);
  coin->loadItem(0, 0);
  EXPECT_FALSE(coin->getCountLabel()->isVisible());
  coin->loadItem(1001, 5);
  EXPECT_EQ(WidgetText::get(coin->getCountLabel()), "x5");

  // The gallery: normal cards at phases 0 to 3, a big card, items, a fragment, a group.
  const int types[] = {11001, 11002, 13002, 15002};
  for (int i = 0; i < 4; ++i) {
    MainCardView* card = MainCardView::create();
    card->setAnchorPoint(Vec2(0, 0));
    card->setPosition(Vec2(20 + 160 * i, 410));
    CardData* data = own(10 + i, types[i], 10 + i);
    card->loadCard(data);
    card->refreshStage(i, 3);
    card->setIsSelected(i == 2);
    card->setDetailButtonVisible(i == 3);
    holder->addChild(card);
  }
  MainCardView* big = MainCardView::createBig();
  big->setAnchorPoint(Vec2(0, 0));
  big->setPosition(Vec2(650, 200));
  big->loadCard(GetCardInfoConfig()->getDatByID(11003));
  holder->addChild(big);
  coin->setAnchorPoint(Vec2(0, 0));
  coin->setPosition(Vec2(20, 240));
  holder->addChild(coin);
  some->loadItem(1002, 3);
  some->setPosition(Vec2(130, 220));
  holder->addChild(some);
  empty->setPosition(Vec2(290, 220));
  holder->addChild(empty);
  MainCardPieceView* piece = MainCardPieceView::create();
  ASSERT_NE(piece, nullptr);
  piece->load(3001, 4);
  EXPECT_EQ(piece->getCardType(), 14002);
  piece->setAnchorPoint(Vec2(0, 0));
  piece->setPosition(Vec2(440, 150));
  holder->addChild(piece);
  MainCardSetView* set = MainCardSetView::create();
  ASSERT_NE(set, nullptr);
  group({10, 11});
  set->loadCardGroup(bag()->getCardGroup(0));
  EXPECT_TRUE(set->getCardContainer()->isVisible());
  set->setScale(0.7f);
  set->setPosition(Vec2(10, 10));
  holder->addChild(set);
  step(2, 1.0f / 30);
  EXPECT_FALSE(screenshot("widgets").empty());
}

// The tiles that show a count on their plate: an item, a card fragment.
struct CountTile {
  const char* name;
  ui::Widget* (*make)();
  void (*load)(ui::Widget*, int count);
  ui::Widget* (*plate)(ui::Widget*);
  ui::Widget* (*count)(ui::Widget*);
  ui::Widget* (*mark)(ui::Widget*);  // the fragment mark, kept clear when shown
  float countX;  // where the layout puts the count on the plate
  float pitch;   // tiles side by side in the screenshot
};

class TileCounts : public CardWidgets, public ::testing::WithParamInterface<CountTile> {};

TEST_P(TileCounts, KeepItsPlaceAndStayOnThePlate) {
  const CountTile& tile = GetParam();
  const int counts[] = {5, 5000, 99999, 1234567, INT_MAX};
  float lastScale = 2;
  ui::Widget* view = nullptr;
  for (size_t i = 0; i < sizeof(counts) / sizeof(counts[0]); ++i) {
    view = tile.make();
    ASSERT_NE(view, nullptr);
    view->setAnchorPoint(Vec2(0, 0));
    view->setPosition(Vec2(20 + tile.pitch * static_cast<float>(i), 300));
    holder->addChild(view);
    tile.load(view, counts[i]);
    const std::string text = "x" + std::to_string(counts[i]);
    ASSERT_EQ(WidgetText::get(tile.count(view)), text);
    expectCaptionOnPlate(tile.plate(view), text, 0);
    if (ui::Widget* mark = tile.mark(view); mark->isVisible()) {
      const auto [c0, c1] = windowBox(tile.count(view));
      const auto [m0, m1] = windowBox(mark);
      EXPECT_FALSE(c0.x < m1.x && m0.x < c1.x && c0.y < m1.y && m0.y < c1.y) << text << " over the fragment mark";
    }
    EXPECT_FLOAT_EQ(tile.count(view)->getPositionX(), tile.countX) << text;
    const float scale = tile.count(view)->getScale();
    EXPECT_LE(scale, lastScale) << text << " drawn larger than a shorter count";
    lastScale = scale;
    if (i == 0) {
      EXPECT_FLOAT_EQ(scale, 1) << "a short count is not shrunk";
    }
  }
  EXPECT_LT(lastScale, 1);
  // Loaded again with a short count, the view shows it at full size.
  tile.load(view, 3);
  EXPECT_FLOAT_EQ(tile.count(view)->getScale(), 1);
  tile.load(view, 5000);
  step(2, 1.0f / 30);
  EXPECT_FALSE(screenshot(std::string("counts_") + tile.name).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, TileCounts,
    ::testing::Values(
        CountTile{"item", [] { return static_cast<ui::Widget*>(MainItemView::create()); },
                  [](ui::Widget* v, int n) { static_cast<MainItemView*>(v)->loadItem(1001, n); },
                  [](ui::Widget* v) { return static_cast<ui::Widget*>(static_cast<MainItemView*>(v)->getButton()); },
                  [](ui::Widget* v) { return static_cast<MainItemView*>(v)->getCountLabel(); },
                  [](ui::Widget* v) { return static_cast<ui::Widget*>(static_cast<MainItemView*>(v)->getFragMark()); },
                  66, 110},
        CountTile{"fragment", [] { return static_cast<ui::Widget*>(MainCardPieceView::create()); },
                  [](ui::Widget* v, int n) { static_cast<MainCardPieceView*>(v)->load(3001, n); },
                  [](ui::Widget* v) {
                    return static_cast<ui::Widget*>(static_cast<MainCardPieceView*>(v)->getBgButton());
                  },
                  [](ui::Widget* v) { return static_cast<MainCardPieceView*>(v)->getCountLabel(); },
                  [](ui::Widget* v) {
                    return static_cast<ui::Widget*>(static_cast<MainCardPieceView*>(v)->getFragMark());
                  },
                  75, 180}),
    [](const ::testing::TestParamInfo<CountTile>& info) { return std::string(info.param.name); });

}  // namespace
