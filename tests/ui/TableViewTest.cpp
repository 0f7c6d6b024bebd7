// Table views: only visible cells exist and cells that scroll away are
// dequeued for reuse; bottom-up and top-down placement; the first load
// opens on the top row; the marker offsets clamp to the top and the bottom;
// short lists stay against the top; a tap reports its cell but a drag does
// not; reload keeps the offset within the new limits; horizontal tables.
#include <gtest/gtest.h>

#include <cfloat>
#include <set>
#include <vector>

#include "UiFixture.h"
#include "engine/TableView.h"

using namespace engine;
using zr::test::UiTest;

namespace {

class Source : public TableViewDataSource, public TableViewDelegate {
 public:
  explicit Source(unsigned int n) : count(n) {}
  Size tableCellSizeForIndex(TableView*, unsigned int idx) override { return Size(100, idx == 3 ? 60 : 40); }
  TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) override {
    TableViewCell* cell = table->dequeueCell();
    if (cell) {
      ++reused;
    } else {
      cell = TableViewCell::create();
      ++created;
    }
    asked.push_back(idx);
    return cell;
  }
  unsigned int numberOfCellsInTableView(TableView*) override { return count; }
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
  void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

  unsigned int count;
  int created = 0, reused = 0, scrolls = 0;
  std::vector<unsigned int> asked;
  std::vector<unsigned int> touched;
};

std::set<unsigned int> shown(TableView* t, unsigned int count) {
  std::set<unsigned int> out;
  for (unsigned int i = 0; i < count; ++i) {
    if (t->cellAtIndex(i)) out.insert(i);
  }
  return out;
}

using TableViews = UiTest;

TEST_F(TableViews, OpensOnTopRowAndReusesCells) {
  Source src(50);  // 49 cells of 40 and one of 60: 2020 points
  TableView* t = TableView::create(&src, Size(100, 200));
  t->setDelegate(&src);
  scene->addChild(t);
  EXPECT_FLOAT_EQ(t->getContentSize().height, 2020);
  // Bottom-up: the top row is the last index.
  EXPECT_FLOAT_EQ(t->getContentOffset().y, 200 - 2020);
  EXPECT_EQ(shown(t, 50), (std::set<unsigned int>{45, 46, 47, 48, 49}));
  EXPECT_EQ(t->offsetFromIndex(0), Vec2(0, 0));
  EXPECT_EQ(t->offsetFromIndex(4), Vec2(0, 180));  // 40 * 3 + 60
  int createdAtOpen = src.created;

  for (float y = 200 - 2020; y <= 0; y += 37) t->setContentOffset(Vec2(0, y));
  t->setContentOffset(Vec2(0, FLT_MAX));
  EXPECT_FLOAT_EQ(t->getContentOffset().y, 0);
  // 40 + 40 + 40 + 60 = 180: cell 4 (180..220) shows in part.
  EXPECT_EQ(shown(t, 50), (std::set<unsigned int>{0, 1, 2, 3, 4}));
  EXPECT_LE(src.created, createdAtOpen + 2);
  EXPECT_GT(src.reused, 40);
  EXPECT_LE(t->getUsedCellCount(), 6u);
  t->setContentOffset(Vec2(0, -FLT_MAX));
  EXPECT_FLOAT_EQ(t->getContentOffset().y, 200 - 2020);
  EXPECT_GT(src.scrolls, 0);
}

TEST_F(TableViews, TopDownPlacesCellZeroOnTop) {
  Source src(10);
  TableView* t = TableView::create(&src, Size(100, 200));
  t->setVerticalFillOrder(TableViewVerticalFillOrder::TopDown);
  scene->addChild(t);
  float total = 9 * 40 + 60;
  EXPECT_EQ(t->offsetFromIndex(0), Vec2(0, total - 40));
  EXPECT_EQ(shown(t, 10), (std::set<unsigned int>{0, 1, 2, 3, 4}));
}

TEST_F(TableViews, ShortListStaysAgainstTheTop) {
  Source src(2);
  TableView* t = TableView::create(&src, Size(100, 200));
  scene->addChild(t);
  EXPECT_FLOAT_EQ(t->getContentOffset().y, 200 - 80);
  t->setContentOffset(Vec2(0, -FLT_MAX));
  EXPECT_FLOAT_EQ(t->getContentOffset().y, 120);
  t->setContentOffset(Vec2(0, FLT_MAX));
  EXPECT_FLOAT_EQ(t->getContentOffset().y, 120);
}

TEST_F(TableViews, TapReportsItsCellDragDoesNot) {
  Source src(10);
  TableView* t = TableView::create(&src, Size(100, 200));
  t->setDelegate(&src);
  t->setPosition(Vec2(50, 50));
  scene->addChild(t);
  t->setContentOffset(Vec2(0, 0));  // cells 0.. from the view's bottom
  tap(Vec2(60, 50 + 20));           // inside cell 0
  tap(Vec2(60, 50 + 130));          // cell 3 spans 120..180
  tap(Vec2(60, 50 + 250));          // outside the view
  drag(Vec2(60, 60), Vec2(60, 120));
  EXPECT_EQ(src.touched, (std::vector<unsigned int>{0, 3}));
}

TEST_F(TableViews, ReloadKeepsOffsetWithinNewLimits) {
  Source src(50);
  TableView* t = TableView::create(&src, Size(100, 200));
  scene->addChild(t);
  t->setContentOffset(Vec2(0, -500));
  src.count = 50;
  t->reloadData();
  EXPECT_FLOAT_EQ(t->getContentOffset().y, -500);
  src.count = 8;  // 340 points: the old offset is past the new minimum
  t->reloadData();
  EXPECT_FLOAT_EQ(t->getContentOffset().y, -140);
  EXPECT_EQ(t->getCellCount(), 8u);
  src.count = 0;
  t->reloadData();
  EXPECT_EQ(t->getUsedCellCount(), 0u);
}

TEST_F(TableViews, HorizontalTablesRunLeftToRight) {
  struct Row : Source {
    Row() : Source(20) {}
    Size tableCellSizeForIndex(TableView*, unsigned int) override { return Size(50, 100); }
  } src;
  TableView* t = TableView::create(nullptr, Size(200, 100));
  t->setDirection(ScrollViewDirection::Horizontal);
  t->setDataSource(&src);
  t->reloadData();
  scene->addChild(t);
  EXPECT_FLOAT_EQ(t->getContentSize().width, 1000);
  EXPECT_EQ(t->offsetFromIndex(3), Vec2(150, 0));
  EXPECT_EQ(shown(t, 20), (std::set<unsigned int>{0, 1, 2, 3}));
  t->setContentOffset(Vec2(-FLT_MAX, 0));
  EXPECT_FLOAT_EQ(t->getContentOffset().x, -800);
  EXPECT_EQ(shown(t, 20), (std::set<unsigned int>{16, 17, 18, 19}));
}

}  // namespace
