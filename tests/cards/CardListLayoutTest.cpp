// The card list in every resolution class (960 x 640, 1136 x 640, 1024 x 768):
// the top bar keeps to the window's top and the button bar to its bottom, the
// table fills the height between them (a taller window shows the second row
// whole; a 640 tall one cuts it below its names), the way back stands clear of the class tabs,
// and the fodder list's cost stays by the top bar, off the table; pictures go
// to the test output.
#include <gtest/gtest.h>

#include <string>

#include "CardsFixture.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "screens/cards/CardSetLayer.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/MainCardView.h"
#include "support/WindowLayout.h"

using namespace engine;
using namespace zr::test;

namespace {

class CardListLayout : public CardsTest, public ::testing::WithParamInterface<ResolutionClass> {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    UIUtil::setUIFileResourceType(GetParam().type);
    const Size design = UIUtil::getDesignSize(GetParam().type);
    Director* d = Director::getInstance();
    d->getOpenGLView()->setFrameSize(design.width, design.height);
    d->getOpenGLView()->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ExactFit);
    startScene();
  }
  void TearDown() override {
    CardsTest::TearDown();
    UIUtil::setUIFileResourceType(kUIFileResourceType960);
  }
  CardSetLayer* list(int mode) { return dynamic_cast<CardSetLayer*>(open(kGameStateCardSet, mode)); }
  static ui::Widget* named(CardSetLayer* screen, const char* name) {
    return ui::Helper::seekWidgetByName(rootOf(screen), name);
  }
  static bool apart(ui::Widget* a, ui::Widget* b, float gap) {
    const auto [a0, a1] = windowBox(a);
    const auto [b0, b1] = windowBox(b);
    return a1.x + gap <= b0.x || b1.x + gap <= a0.x || a1.y + gap <= b0.y || b1.y + gap <= a0.y;
  }
};

TEST_P(CardListLayout, BarsAtTheEdgesAndTheTableBetween) {
  for (int uid = 1; uid <= 10; ++uid) own(uid, uid % 2 ? 11001 : 12001, uid);
  CardSetLayer* screen = list(kCardSetBrowse);
  ASSERT_NE(screen, nullptr);
  settle();
  const Size win = Director::getInstance()->getWinSize();
  ASSERT_EQ(win.width, UIUtil::getDesignSize(GetParam().type).width);
  expectInsideWindow(rootOf(screen), "card list", InsideWindowRule{2});

  ui::Widget* bottom = named(screen, "bottom_img");
  ui::Widget* back = named(screen, "return_btn");
  ui::Widget* table = named(screen, "tableview_panel");
  ui::Widget* tabs = named(screen, "filter_button_panel");
  ASSERT_TRUE(bottom && back && table && tabs);
  // The bars keep their 960 design's distance from the window's edges.
  EXPECT_FLOAT_EQ(windowBox(bottom).first.y, 0);
  EXPECT_FLOAT_EQ(win.height - windowBox(back).second.y, 640 - (598 + 36));
  // The table runs from the button bar up to the tabs.
  EXPECT_FLOAT_EQ(windowBox(table).first.y, windowBox(bottom).second.y);
  EXPECT_FLOAT_EQ(windowBox(table).second.y, win.height - 640 + 516);

  // The cards on show stand whole inside the table: the top row always, and
  // the second one too where the window is tall enough to hold both.
  const auto [t0, t1] = windowBox(table);
  const bool bothRows = t1.y - t0.y >= screen->tableCellSizeForIndex(screen->getTableView(), 0).height +
                                          screen->tableCellSizeForIndex(screen->getTableView(), 1).height;
  // Where only one row fits whole, the cut runs below the next row's names.
  int whole = 0;
  for (unsigned idx = 0; idx < 2; ++idx) {
    TableViewCell* cell = screen->getTableView()->cellAtIndex(idx);
    ASSERT_NE(cell, nullptr) << idx;
    for (int k = 0; k < 5; ++k) {
      auto* view = dynamic_cast<MainCardView*>(cell->getChildByTag(k));
      ASSERT_TRUE(view && view->getNameLabel());
      const auto [v0, v1] = windowBox(view);
      if (v0.y >= t0.y - 0.5f && v1.y <= t1.y + 0.5f) ++whole;
      const auto [n0, n1] = windowBox(view->getNameLabel());
      EXPECT_GE(n0.y, t0.y) << "row " << idx << " card " << k << ": its name cut by the button bar";
    }
  }
  EXPECT_EQ(whole, bothRows ? 10 : 5) << GetParam().name;
  if (GetParam().type == kUIFileResourceTypeIpad) {
    EXPECT_TRUE(bothRows);
  }

  // The way back keeps clear of every class tab, selected or not.
  for (const char* tab : {"all_class_button", "class_button_1", "class_button_2", "class_button_3",
                          "class_button_4", "class_button_5", "class_button_6"}) {
    ui::Widget* w = named(screen, tab);
    ASSERT_NE(w, nullptr) << tab;
    EXPECT_TRUE(apart(back, w, 4)) << tab << " under the way back";
    EXPECT_TRUE(apart(named(screen, "title_img"), w, 2)) << tab << " under the title";
  }
  screenshot(std::string("cardset_layout_") + GetParam().name);

  // The fodder list's cost sits by the top bar, off the table.
  own(11, 11001, 1);
  sharer()->setUpgradeMainCardId(11);
  screen = list(kCardSetUpgradeFodder);
  ASSERT_NE(screen, nullptr);
  settle();
  ui::Widget* cost = named(screen, "main_card_cost_panel");
  ASSERT_NE(cost, nullptr);
  EXPECT_TRUE(cost->isVisible());
  EXPECT_GE(windowBox(cost).first.y, windowBox(named(screen, "tableview_panel")).second.y);
  EXPECT_LE(windowBox(cost).second.y, win.height);
  EXPECT_TRUE(apart(cost, named(screen, "title_img"), 2));
  screenshot(std::string("cardset_fodder_layout_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Classes, CardListLayout, resolutionClasses(), resolutionClassName);

}  // namespace
