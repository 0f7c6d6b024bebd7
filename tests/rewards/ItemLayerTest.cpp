// The inventory against the stand-in game server: the bag fetched on entry,
// the listed items in rows of six columns, the first row on top, with the
// owned counts, a tap on a tile selecting its item, and the right edge of
// the grid (and a column past the listed items) selecting nothing.
#include "RewardsRoad.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/model/BagData.h"
#include "data/model/GameData.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Label.h"
#include "screens/cards/ItemGridView.h"
#include "screens/cards/WidgetText.h"
#include "screens/hub/ItemLayer.h"

using namespace engine;
using zr::test::RewardsRoad;

namespace {

struct ColumnCase {
  float x;
  int column;
};

class ItemColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ItemColumns, PicksTheTileUnderTheTouch) { EXPECT_EQ(ItemLayer::columnAt(GetParam().x), GetParam().column); }

INSTANTIATE_TEST_SUITE_P(Edges, ItemColumns,
                         ::testing::Values(ColumnCase{19.5f, -1}, ColumnCase{20, 0}, ColumnCase{172.5f, 0},
                                           ColumnCase{173, 1}, ColumnCase{937.5f, 5}, ColumnCase{938, -1},
                                           ColumnCase{950, -1}));

class Inventory : public RewardsRoad {};

TEST_F(Inventory, ATapSelectsTheTileUnderItAndTheRightEdgeNothing) {
  auto* items = open<ItemLayer>(kGameStateItem);
  ASSERT_NE(items, nullptr);
  ASSERT_TRUE(serverGot(ItemLayer::kBagInfoRoute));
  frames(10);
  const auto& listed = GetItemInfoConfig()->getSortedItems();
  const size_t n = listed.size();
  const size_t columns = ItemLayer::kColumns;
  ASSERT_NE(n % columns, 0u) << "the sample list ends in a part row";
  const size_t rows = (n + columns - 1) / columns;
  ASSERT_EQ(items->getTableView()->getCellCount(), rows);
  // The first row is drawn by the last cell, the last (part) row by cell 0.
  TableViewCell* top = items->getTableView()->cellAtIndex(static_cast<unsigned>(rows - 1));
  TableViewCell* bottom = items->getTableView()->cellAtIndex(0);
  ASSERT_TRUE(top && bottom);
  auto* first = dynamic_cast<ItemGridView*>(top->getChildByTag(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(WidgetText::get(first->getNameLabel()), listed[0]->getItemName());
  EXPECT_EQ(WidgetText::get(first->getCountLabel()), "x3");  // the sample bag's potions
  // A tile of the first row whose item the sample bag lacks: no count, covered.
  int lacking = -1;
  for (size_t k = 1; k < columns && k < n && lacking < 0; ++k)
    if (GetGameData()->getBagData()->getItemNumById(listed[k]->getItemId()) == 0) lacking = static_cast<int>(k);
  ASSERT_GE(lacking, 0) << "the sample bag holds every item of the first row";
  auto* unowned = dynamic_cast<ItemGridView*>(top->getChildByTag(lacking));
  ASSERT_NE(unowned, nullptr);
  EXPECT_FALSE(unowned->getCountLabel()->isVisible());
  ASSERT_NE(unowned->getCover(), nullptr);
  EXPECT_TRUE(unowned->getCover()->isVisible());
  const int pastEnd = static_cast<int>(n % columns);
  EXPECT_FALSE(dynamic_cast<ItemGridView*>(bottom->getChildByTag(pastEnd))->isEnabled());
  screenshot("inventory");

  tapAt(top->convertToWorldSpace(Vec2(ItemLayer::kLeft + ItemLayer::kColumns * ItemLayer::kTileWidth, 100)));
  EXPECT_EQ(items->getSelectedItemId(), 0);
  tapAt(bottom->convertToWorldSpace(Vec2(ItemLayer::kLeft + (pastEnd + 0.5f) * ItemLayer::kTileWidth, 100)));
  EXPECT_EQ(items->getSelectedItemId(), 0);  // a tile past the listed items
  tapAt(top->convertToWorldSpace(Vec2(ItemLayer::kLeft + 2.5f * ItemLayer::kTileWidth, 100)));
  EXPECT_EQ(items->getSelectedItemId(), listed[2]->getItemId());
}

}  // namespace
