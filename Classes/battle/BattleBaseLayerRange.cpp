// The skill ranges of a dragged card (two cross-fading shapes), the
// super-skill cells and the limit area.
#include <algorithm>

#include "app/UIUtil.h"
#include "battle/BattleBaseLayer.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/SkillInfoConfig.h"
#include "data/config/SkillInfoDat.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/ui/Layout.h"

namespace {

// Both sizes come from BattleMap, so the shapes drawn here follow the same grid as the positions
// it turns into points.
constexpr float kCellW = BattleMap::kCellWidth;
constexpr float kCellH = BattleMap::kCellHeight;

}  // namespace

// Gives the lower-left corner of a cell, with the battle scene offset already added. Nothing is
// clamped here, so callers keep x within 0 to 9 and y within 0 to 4 when the corner has to lie on
// the field.
engine::Vec2 BattleBaseLayer::cellCorner(int x, int y) const {
  return engine::Vec2(kFieldLeft + kCellW * x, kFieldBottom + kCellH * y) + UIUtil::getBattleSceneOffset();
}

// Positions 0 to 49 cover the ten columns and five lanes of the field. Any other position, an
// unknown card or a missing layout hides both shapes, so the range of an earlier card does not
// stay behind. Both shapes are made visible together; updateRange decides through opacity which of
// them is seen.
void BattleBaseLayer::showSkillRange(int cardType, int position) {
  const CardInfoDat* row = position >= 0 && position <= 49 ? GetCardInfoConfig()->getDatByID(cardType) : nullptr;
  if (!row || !m_commonRange || !m_specialRange) {
    hideSkillRange();
    return;
  }
  BattleMap::Point p = BattleMap::getPoint(position);
  showRange(m_commonRange, row->getCommonSkillId(), p);
  showRange(m_specialRange, row->getSpecialSkillId(), p);
}

void BattleBaseLayer::hideSkillRange() {
  if (m_commonRange) m_commonRange->setVisible(false);
  if (m_specialRange) m_specialRange->setVisible(false);
}

// Draws one skill's range either as the layout's own rectangle or as up to ten child pieces. The
// layout must already hold Layout children tagged 0 to 9, since they are used without a check.
// Range types 1 and 2 are settled first from p; any other range type is drawn by its affect range
// type, mostly from n.
void BattleBaseLayer::showRange(engine::ui::Layout* layout, int skillId, const BattleMap::Point& point) {
  if (!layout) return;
  const SkillInfoDat* row = GetSkillInfoConfig()->getDatByID(skillId);
  if (!row) {
    layout->setVisible(false);
    return;
  }
  layout->setVisible(true);
  // All ten pieces are hidden first, because a shape drawn earlier may have used more of them than
  // this one does.
  engine::ui::Layout* kids[10];
  for (int i = 0; i < 10; ++i) {
    kids[i] = static_cast<engine::ui::Layout*>(layout->getChildByTag(i));
    kids[i]->setVisible(false);
  }
  const int x = point.x, y = point.y;
  const int p = row->getRangePm(), n = row->getAffectRangePm();
  // A rectangle of cells, as the layout's own size and place.
  auto cells = [&](int x0, int y0, int columns, int lanes) {
    layout->setSize(engine::Size(std::max(columns, 0) * kCellW, std::max(lanes, 0) * kCellH));
    layout->setPosition(cellCorner(x0, y0));
  };
  // A column or row of the shape drawn by child i, relative to the layout.
  auto piece = [&](int i, int x0, int y0, int columns, int lanes) {
    // Both corners carry the same scene offset, so it cancels out in the subtraction. The layout
    // must have its final position before the first piece is placed, or the pieces land in the
    // wrong cells.
    engine::ui::Layout* k = kids[i];
    k->setSize(engine::Size(std::max(columns, 0) * kCellW, std::max(lanes, 0) * kCellH));
    k->setPosition(cellCorner(x0, y0) - layout->getPosition());
    k->setVisible(columns > 0 && lanes > 0);
  };
  auto clampLane = [](int lane) { return std::max(0, std::min(lane, 4)); };
  int rangeType = row->getRangeType();
  // A strip in the card's own lane, starting one cell ahead and cut at the last column: with x = 7
  // and p = 5 it is min(2, 5) = 2 columns long. At x = 9 the width is zero.
  if (rangeType == 1) {
    cells(x + 1, y, std::min(9 - x, p), 1);
    return;
  }
  if (rangeType == 2) {
    // Integer division spreads the block p / 2 lanes to each side. With p = 3 and y = 0 the lanes
    // run from max(-1, 0) = 0 to 1, so two lanes are drawn instead of three.
    int low = std::max(y - p / 2, 0), high = std::min(y + p / 2, 4);
    cells(x + 1, low, std::min(9 - x, p), high - low + 1);
    return;
  }
  switch (row->getAffectRangeType()) {
    case 0: cells(x, y, 1, 1); break;
    case 1:
      cells(0, y, 10, 1);
      break;
    case 2: cells(x, 0, 1, 5); break;
    // A cross with arms of n cells, made of one row and one column that overlap on the centre
    // cell. The layout itself has zero size and serves only as the origin for the two pieces. With
    // x = 1 and n = 2 the row runs from column 0 to 3, four cells.
    case 3: {
      cells(x, y, 0, 0);
      layout->setPosition(cellCorner(x, y));
      int left = std::max(x - n, 0), right = std::min(x + n, 9);
      int low = std::max(y - n, 0), high = std::min(y + n, 4);
      piece(0, left, y, right - left + 1, 1);
      piece(1, x, low, 1, high - low + 1);
      break;
    }
    case 4: {
      cells(x, y, 0, 0);
      layout->setPosition(cellCorner(x, y));
      // A diamond drawn column by column: d is the height in lanes, growing by 2 up to the middle
      // column and shrinking after it, so n = 2 gives 1, 3, 5, 3, 1. The loop also stops at ten
      // because there are only ten pieces.
      int d = 1;
      for (int i = 0; i <= 2 * n && i < 10; ++i) {
        if (i >= 1 && i <= n) d += 2;
        if (i > n) d -= 2;
        int column = x - n + i;
        int low = clampLane(y - d / 2), high = clampLane(y + d / 2);
        // The skip comes after d has been updated, so columns off the left edge still count and
        // the visible ones keep their proper heights.
        if (column < 0 || column > 9) continue;
        piece(i, column, low, 1, high - low + 1);
      }
      break;
    }
    // A full square reaching n cells each way and cut at the field's edges. It is one rectangle,
    // so the layout draws it without pieces.
    case 5: {
      int left = std::max(x - n, 0), right = std::min(x + n, 9);
      int low = std::max(y - n, 0), high = std::min(y + n, 4);
      cells(left, low, right - left + 1, high - low + 1);
      break;
    }
    case 6: cells(x + 1, 0, std::min(n, 9 - x), 5); break;
    case 7: {
      cells(x + 1, y, 0, 0);
      layout->setPosition(cellCorner(x + 1, y));
      // A wedge that opens ahead of the card: each further column gains one lane on both sides, so
      // d runs 1, 3, 5. From y = 2 the third column spans lanes 0 to 4, and clampLane holds wider
      // ones to the field.
      int d = 1;
      for (int i = 0; i < n && i < 10; ++i, d += 2) {
        if (x + i >= 10) continue;
        int low = clampLane(y - d / 2), high = clampLane(y + d / 2);
        piece(i, x + 1 + i, low, 1, high - low + 1);
      }
      break;
    }
    case 8: cells(x + 1, y, std::min(n, 9 - x), 1); break;
    case 9: {
      // The card's lane and its neighbours over the full width. An edge lane has one neighbour, so
      // y = 4 gives low = 3 and two lanes, 3 and 4.
      int low = std::max(y - 1, 0);
      int lanes = (y == 0 || y == 4) ? 2 : 3;
      cells(0, low, 10, lanes);
      break;
    }
    default: cells(x, y, 1, 1); break;
  }
}

// The layout and its pieces get the same opacity, because some shapes are drawn by the layout's
// own background and others by the children.
void BattleBaseLayer::setRangeOpacity(engine::ui::Layout* layout, int opacity) {
  if (!layout) return;
  layout->setBackGroundColorOpacity(opacity);
  for (int i = 0; i < 10; ++i) {
    if (auto* k = dynamic_cast<engine::ui::Layout*>(layout->getChildByTag(i))) k->setBackGroundColorOpacity(opacity);
  }
}

// Advances the cross-fade by dt seconds. The common shape holds for 1 second and fades out over
// 0.3, then the special one fades in, holds and fades out the same way before the common one
// returns. At most one of them has any opacity at a given time; at t = 1.15 the common shape is at
// 150 * 0.15 / 0.3 = 75.
void BattleBaseLayer::updateRange(float dt) {
  m_rangeClock += dt;
  while (m_rangeClock >= kRangeCycle) m_rangeClock -= kRangeCycle;
  float t = m_rangeClock;
  float common = 150, special = 0;
  if (t < 1.0f) {
    common = 150;
    special = 0;
  } else if (t < 1.3f) {
    common = 150 * (1.3f - t) / 0.3f;
  } else if (t < 1.6f) {
    common = 0;
    special = 150 * (t - 1.3f) / 0.3f;
  } else if (t < 2.6f) {
    common = 0;
    special = 150;
  } else if (t < 2.9f) {
    common = 0;
    special = 150 * (2.9f - t) / 0.3f;
  } else {
    common = 150 * (t - 2.9f) / 0.3f;
    special = 0;
  }
  // Adding 0.5 before the cast rounds to the nearest whole opacity instead of cutting down.
  setRangeOpacity(m_commonRange, static_cast<int>(common + 0.5f));
  setRangeOpacity(m_specialRange, static_cast<int>(special + 0.5f));
}

// The tag of m_superCells remembers which skill is on show, so repeated calls for it do not
// rebuild the marks. A changed position or camp therefore takes effect only after
// hideSuperSkillRange has cleared the tag or another skill has been shown.
void BattleBaseLayer::showSuperSkillRange(const SkillInfoDat* row, int position, int camp) {
  if (!row || !m_superCells || m_superCells->getTag() == row->getSkillId()) return;
  m_superCells->setTag(row->getSkillId());
  m_superLayer->setVisible(true);
  m_superLayer->setOpacity(0);
  m_superCells->removeAllChildren();
  for (const BattleMap::Point& cell :
       m_geometry.getAffectPoints(position, row->getAffectRangeType(), row->getAffectRangePm(), camp)) {
    engine::Sprite* mark = engine::Sprite::create("UI/battle_960/skilldistance_bg.png");
    if (!mark) continue;
    // A mark is placed by its cell's centre, hence the half cell: column 3 lies 3.5 cell widths
    // from the field's left edge.
    mark->setPosition(engine::Vec2(kFieldLeft + (cell.x + 0.5f) * kCellW, kFieldBottom + (cell.y + 0.5f) * kCellH) +
                      UIUtil::getBattleSceneOffset());
    m_superCells->addChild(mark, 0);
  }
}

void BattleBaseLayer::hideSuperSkillRange() {
  if (!m_superCells) return;
  // Clearing the tag lets the next call for the same skill build its cells again.
  m_superCells->setTag(0);
  m_superLayer->setVisible(false);
}

void BattleBaseLayer::showLimitArea(int columns) {
  // A column past the field shows no area rather than a negative one.
  int c = std::max(0, std::min(columns, 10));
  // The area starts at the left edge of column c and its width shrinks by the same c * kCellW, so
  // its right edge stays in place whatever c is.
  m_limitArea->setPosition(engine::Vec2(c * kCellW + kFieldLeft, kFieldBottom) + UIUtil::getBattleSceneOffset());
  m_limitArea->setContentSize(engine::Size(820 - c * kCellW, 510));
  m_limitArea->setVisible(c < 10);
}

void BattleBaseLayer::hideLimitArea() { m_limitArea->setVisible(false); }
