// The field's geometry: skill ranges, affect areas, their caches, the next
// cell, and the screen mapping.
// Cases: BattleMapGeometry.LineRange (table), BattleMapGeometry.RectRange (table),
// BattleMapGeometry.AffectArea (table), BattleMapGeometry.CachedRangesFollowTheRow,
// BattleMapGeometry.CacheKeysNeverAlias, BattleMapGeometry.HugeTableValuesGiveWholeShapes,
// BattleMapGeometry.FrontPosStopsAtEdges,
// BattleMapGeometry.ScreenMapping.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "battle/rules/BattleMap.h"
#include "data/config/SkillInfoDat.h"

namespace {

using P = BattleMap::Point;
using Points = std::vector<P>;

// Comparing these strings instead of the vectors makes each check cover the order of the cells as
// well as their set, and a failure prints readable coordinates. An empty list gives an empty
// string.
std::string str(const Points& points) {
  std::string out;
  for (const P& p : points) out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return out;
}

// One row for both range tables. Forward means rising x and n is the depth in columns; the
// starting cell never appears in expected.
struct RangeCase {
  P from;
  bool forward;
  int n;
  Points expected;
};

// Two empty classes share one parameter type so that each can have its own test body and its own
// table.
class LineRange : public ::testing::TestWithParam<RangeCase> {};
class RectRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(LineRange, Points) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(str(BattleMap::getPointsInSkillRangeLine(BattleMap::getPos(c.from), c.forward, c.n)), str(c.expected));
}

// Cells run outward from the caster. From column 3 backward with depth 5, columns 2, 1 and 0
// remain and the other two steps fall off the field. A depth of zero or less gives no cells.
INSTANTIATE_TEST_SUITE_P(BattleMapGeometry, LineRange,
                         ::testing::Values(RangeCase{{8, 2}, true, 3, {{9, 2}}},     // cut at column 9
                                           RangeCase{{0, 1}, false, 3, {}},          // nothing behind column 0
                                           RangeCase{{4, 1}, true, 2, {{5, 1}, {6, 1}}},
                                           RangeCase{{3, 0}, false, 5, {{2, 0}, {1, 0}, {0, 0}}},
                                           RangeCase{{9, 4}, true, 1, {}}, RangeCase{{5, 3}, true, 0, {}},
                                           RangeCase{{5, 3}, true, -2, {}}));

TEST_P(RectRange, Points) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(str(BattleMap::getPointsInSkillRangeRect(BattleMap::getPos(c.from), c.forward, c.n)), str(c.expected));
}

// In these rows the half width is the depth divided by 2, rounded down: depths 2 and 3 reach one
// lane to each side, depth 5 reaches two. So {8, 4} with depth 5 covers lanes 4, 3 and 2, while
// its columns stop at 9 after a single step. Each lane is finished before the next one starts.
INSTANTIATE_TEST_SUITE_P(
    BattleMapGeometry, RectRange,
    ::testing::Values(
        // Depth 3 from lane 0: half width 1 clipped to lanes 0..1, own lane first.
        RangeCase{{2, 0}, true, 3, {{3, 0}, {4, 0}, {5, 0}, {3, 1}, {4, 1}, {5, 1}}},
        // Backward: upper lane before lower lane, nearest column first.
        RangeCase{{5, 2}, false, 2, {{4, 2}, {3, 2}, {4, 3}, {3, 3}, {4, 1}, {3, 1}}},
        RangeCase{{9, 2}, true, 3, {}}, RangeCase{{4, 2}, true, 0, {}},
        RangeCase{{8, 4}, true, 5, {{9, 4}, {9, 3}, {9, 2}}}));

// pm is the size of the shape, and camp picks the direction of the shapes that point ahead: 1
// toward rising x, 0 toward falling x.
struct AffectCase {
  const char* name;
  P at;
  int type;
  int pm;
  int camp;
  Points expected;
};

// Lanes come out in the order given, each from column 0 to 9, so the argument order must match the
// order the rules produce.
Points lanes(std::initializer_list<int> ys) {
  Points out;
  for (int y : ys)
    for (int x = 0; x < 10; ++x) out.push_back({x, y});
  return out;
}

Points columnCells(int x) {
  Points out;
  for (int y = 0; y < 5; ++y) out.push_back({x, y});
  return out;
}

// The first list is taken by value, so the caller's copy stays as it was.
Points concat(Points a, const Points& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class AffectArea : public ::testing::TestWithParam<AffectCase> {};

TEST_P(AffectArea, Points) {
  const AffectCase& c = GetParam();
  EXPECT_EQ(str(BattleMap::buildAffectPoints(BattleMap::getPos(c.at), c.type, c.pm, c.camp)), str(c.expected))
      << c.name;
}

// Order matters in every row. The cross lists its own lane from left to right, then the lane above
// and the lane below; the diamond lists its centre, then the cells by distance, 1 + 4 + 8 = 13 for
// size 2 where nothing is clipped. The cone widens by one lane to each side per step: size 3 from
// {2, 0} takes lane 0 in column 3, lanes 0 to 1 in column 4 and lanes 0 to 2 in column 5.
INSTANTIATE_TEST_SUITE_P(
    BattleMapGeometry, AffectArea,
    ::testing::Values(
        AffectCase{"cell", {3, 2}, 0, 7, 1, {{3, 2}}}, AffectCase{"lane", {3, 2}, 1, 0, 1, lanes({2})},
        AffectCase{"column", {3, 2}, 2, 0, 0, columnCells(3)},
        AffectCase{"cross at corner", {0, 0}, 3, 1, 1, {{0, 0}, {1, 0}, {0, 1}}},
        AffectCase{"cross", {4, 2}, 3, 1, 1, {{3, 2}, {4, 2}, {5, 2}, {4, 3}, {4, 1}}},
        AffectCase{"diamond 1", {5, 2}, 4, 1, 1, {{5, 2}, {6, 2}, {4, 2}, {5, 3}, {5, 1}}},
        AffectCase{"diamond 1 at edge", {0, 0}, 4, 1, 1, {{0, 0}, {1, 0}, {0, 1}}},
        AffectCase{"diamond 2",
                   {5, 2},
                   4,
                   2,
                   1,
                   {{5, 2}, {6, 2}, {4, 2}, {5, 3}, {5, 1}, {6, 3}, {4, 3}, {6, 1}, {4, 1}, {7, 2}, {3, 2}, {5, 4},
                    {5, 0}}},
        AffectCase{"square clipped", {0, 4}, 5, 1, 1, {{0, 3}, {0, 4}, {1, 3}, {1, 4}}},
        AffectCase{"columns ahead, player", {8, 0}, 6, 2, 1, columnCells(9)},
        AffectCase{"columns ahead, enemy", {8, 0}, 6, 2, 0, concat(columnCells(7), columnCells(6))},
        AffectCase{"cone, player", {2, 0}, 7, 3, 1, {{3, 0}, {4, 0}, {4, 1}, {5, 0}, {5, 1}, {5, 2}}},
        AffectCase{"cone, enemy stops at the edge", {1, 2}, 7, 3, 0, {{0, 2}}},
        AffectCase{"cone, middle lane", {0, 2}, 7, 2, 1, {{1, 2}, {2, 2}, {2, 3}, {2, 1}}},
        AffectCase{"cells ahead, player", {7, 1}, 8, 3, 1, {{8, 1}, {9, 1}}},
        AffectCase{"cells ahead, enemy", {1, 1}, 8, 3, 0, {{0, 1}}},
        AffectCase{"three lanes from lane 0", {6, 0}, 9, 0, 1, lanes({0, 1})},
        AffectCase{"three lanes from lane 4", {6, 4}, 9, 0, 1, lanes({3, 4})},
        AffectCase{"three lanes", {6, 2}, 9, 0, 1, lanes({1, 2, 3})},
        AffectCase{"behind: the cell alone", {2, 3}, 10, 4, 0, {{2, 3}}},
        AffectCase{"unknown type", {2, 3}, 11, 1, 1, {}}, AffectCase{"negative type", {2, 3}, -1, 1, 1, {}}));

TEST(BattleMapGeometry, CachedRangesFollowTheRow) {
  BattleMap map;
  SkillInfoDat row;
  row.setRangeType(1);
  row.setRangePm(2);
  const Points& first = map.getPointsInSkillRange(BattleMap::getPos(4, 1), true, &row);
  EXPECT_EQ(str(first), "(5,1)(6,1)");
  // Equal addresses show that the second call returned the stored list; equal contents alone would
  // not tell it from a rebuilt one.
  EXPECT_EQ(&map.getPointsInSkillRange(BattleMap::getPos(4, 1), true, &row), &first) << "served from the cache";
  EXPECT_EQ(str(map.getPointsInSkillRange(BattleMap::getPos(4, 1), false, &row)), "(3,1)(2,1)");
  // The same row object is changed between calls, so the lookup has to go by the row's current
  // values and not by its address.
  row.setRangeType(0);
  EXPECT_TRUE(map.getPointsInSkillRange(BattleMap::getPos(4, 1), true, &row).empty());
  row.setRangeType(7);
  EXPECT_TRUE(map.getPointsInSkillRange(BattleMap::getPos(4, 1), true, &row).empty());
  // The two entries are the forward and the backward range of type 1.
  EXPECT_EQ(map.rangeCacheSize(), 2u) << "other range types store nothing";
  EXPECT_TRUE(map.getPointsInSkillRange(0, true, nullptr).empty());
}

TEST(BattleMapGeometry, CacheKeysNeverAlias) {
  // Packed into one int (position | type << 20 | pm << 14 ...) these shapes
  // would share a key once pm reaches 64; every value must keep its own entry.
  BattleMap map;
  // With that packing, type 1 with pm 0 and type 0 with pm 64 both give 1 << 20, since 64 << 14 is
  // the same number. A shared key would return the ten cells of the lane for the single cell.
  EXPECT_EQ(map.getAffectPoints(0, 1, 0, 0).size(), 10u);
  EXPECT_EQ(map.getAffectPoints(0, 0, 64, 0).size(), 1u);
  EXPECT_EQ(map.getAffectPoints(0, 5, 64, 1).size(), 50u);
  EXPECT_EQ(map.getAffectPoints(0, 5, 64, 0).size(), 50u);
  EXPECT_EQ(map.getAffectPoints(0, 6, 1, 1).size(), 5u);
  EXPECT_EQ(map.getAffectPoints(0, 6, 1, 0).size(), 0u) << "camp is part of the key";
  // The same clash for ranges: type 1 with pm 64 and type 2 with pm 0 would both pack to 2 << 20.
  SkillInfoDat line;
  line.setRangeType(1);
  line.setRangePm(64);
  SkillInfoDat rect;
  rect.setRangeType(2);
  rect.setRangePm(0);
  EXPECT_EQ(map.getPointsInSkillRange(0, true, &line).size(), 9u);
  EXPECT_TRUE(map.getPointsInSkillRange(0, true, &rect).empty());
  // Asked in the opposite order, so a clash shows whichever of the two shapes is stored first.
  BattleMap other;
  EXPECT_TRUE(other.getPointsInSkillRange(0, true, &rect).empty());
  EXPECT_EQ(other.getPointsInSkillRange(0, true, &line).size(), 9u);
}

// Size 16 already passes every edge, as no two visible cells are more than 9 columns and 4 lanes
// apart, so a larger size must add nothing. Any negative size must act like -1. The extreme values
// also catch arithmetic on the size that would overflow.
TEST(BattleMapGeometry, HugeTableValuesGiveWholeShapes) {
  const int pos = BattleMap::getPos(5, 2);
  for (int type = 3; type <= 8; ++type) {
    for (int camp = 0; camp <= 1; ++camp) {
      EXPECT_EQ(str(BattleMap::buildAffectPoints(pos, type, INT_MAX, camp)),
                str(BattleMap::buildAffectPoints(pos, type, 16, camp)))
          << type;
      EXPECT_EQ(str(BattleMap::buildAffectPoints(pos, type, INT_MIN, camp)),
                str(BattleMap::buildAffectPoints(pos, type, -1, camp)))
          << type;
    }
  }
  // The farthest visible cells from {5, 2} are the corners of column 0, 5 + 2 = 7 steps away.
  EXPECT_EQ(BattleMap::buildAffectPoints(pos, 4, 1000000, 1).size(), 50u) << "the diamond covers the whole area";
  EXPECT_EQ(BattleMap::buildAffectPoints(pos, 4, -3, 1).size(), 1u);
  EXPECT_EQ(BattleMap::getPointsInSkillRangeLine(pos, true, INT_MAX).size(), 4u);
  EXPECT_EQ(BattleMap::getPointsInSkillRangeLine(pos, false, INT_MIN).size(), 0u);
  // Columns 6 to 9 times five lanes make 20 cells.
  EXPECT_EQ(BattleMap::getPointsInSkillRangeRect(pos, true, INT_MAX).size(), 20u);
  EXPECT_TRUE(BattleMap::getPointsInSkillRangeRect(pos, false, -7).empty());
}

TEST(BattleMapGeometry, FrontPosStopsAtEdges) {
  struct Case {
    int pos;
    bool forward;
    int expected;
  };
  // Ids count up the lanes first, five to a column, so one step ahead adds 5 and one step back
  // subtracts 5. 44 is column 8, lane 4 and moves to 49; 47 is already in column 9 and keeps its
  // id.
  const Case cases[] = {{47, true, 47}, {44, true, 49}, {45, true, 45}, {3, false, 3}, {5, false, 0}, {12, false, 7}};
  for (const Case& c : cases) EXPECT_EQ(BattleMap::getFrontPosId(c.pos, c.forward), c.expected) << c.pos;
  // Id 399 is column 79, lane 4: the conversion must hold beyond the ten visible columns.
  EXPECT_EQ(BattleMap::getPos(BattleMap::getPoint(399)), 399);
  EXPECT_EQ(BattleMap::getPoint(17).x, 3);
  EXPECT_EQ(BattleMap::getPoint(17).y, 2);
}

TEST(BattleMapGeometry, ScreenMapping) {
  BattleMap map;
  map.setSceneOffset(10, 20);
  BattleMap::ScreenPoint card = map.getCardPosition(BattleMap::getPos(2, 1));
  EXPECT_FLOAT_EQ(card.x, 82 * 2 + 156 + 10);
  EXPECT_FLOAT_EQ(card.y, 102 + 103 + 20);
  BattleMap::ScreenPoint button = map.getCardButtonPosition(0);
  EXPECT_FLOAT_EQ(button.x, 126);
  EXPECT_FLOAT_EQ(button.y, 73);
  struct Case {
    float x;
    float y;
    int expected;
  };
  // Cells are 82 wide and 102 high, so 80 columns span 6560 and five lanes span 510. Left and
  // lower edges belong to the field, right and top edges do not. The points half a unit outside
  // matter because a plain cast to int would round them toward zero, into cell 0.
  const Case cases[] = {
      {127, 72, 0},                          // the lower-left corner of cell 0
      {127 + 82 * 3 + 1, 72 + 102 * 2 + 1, 17},
      {127 + 6560 - 1, 72, 395},              // last column
      {127 + 6560, 72, -1},                   // the right edge is off the field
      {127, 72 + 510, -1},                    // the top edge too
      {126.5f, 72, -1},
      {127, 71.5f, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(map.getGridPosId({c.x, c.y}), c.expected) << c.x << "," << c.y;
  EXPECT_EQ(BattleMap::getZOrder(3, 2), 80000 - 600 - 2);
  // Valid ids are 0 to 399, from 80 columns of five lanes; the visible ones end at 49, the last
  // cell of column 9.
  EXPECT_FALSE(map.isValidPos(400));
  EXPECT_FALSE(map.isValidPos(-1));
  EXPECT_TRUE(BattleMap::isVisiblePos(49));
  EXPECT_FALSE(BattleMap::isVisiblePos(50));
}

}  // namespace
