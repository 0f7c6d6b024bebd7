/*
 * Lays out a scrolling list and reuses the cells that leave the view. updateContentSize asks the
 * data source for cell sizes and stores their running sums in m_positions. didScroll turns the
 * scroll offset into an index range by binary search, recycles cells outside it and asks the data
 * source for the missing ones, which can draw on dequeueCell. The table holds one reference for
 * each entry in m_used and m_free. The sums must match the data source before cells are placed, so
 * reloadData rebuilds them before it sets the offset.
 */
#include "engine/TableView.h"

#include <algorithm>

#include "engine/Touch.h"

namespace engine {

TableViewCell* TableViewCell::create() {
  auto* c = new TableViewCell;
  c->autorelease();
  return c;
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
  auto* t = new TableView;
  if (!t->initWithViewSize(viewSize)) {
    delete t;
    return nullptr;
  }
  // Must be set before reloadData, which asks it for the cell count and sizes.
  t->m_dataSource = dataSource;
  t->autorelease();
  t->reloadData();
  return t;
}

TableView::~TableView() {
  for (TableViewCell* c : m_free) c->release();
  for (TableViewCell* c : m_used) c->release();
  safeRelease(m_touchedCell);
}

bool TableView::initWithViewSize(const Size& viewSize) {
  if (!ScrollView::initWithViewSize(viewSize, nullptr)) return false;
  m_direction = ScrollViewDirection::Vertical;
  return true;
}

void TableView::setVerticalFillOrder(TableViewVerticalFillOrder order) {
  if (order == m_fillOrder) return;
  m_fillOrder = order;
  reloadData();
}

void TableView::updateContentSize() {
  unsigned int n = m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0;
  m_count = std::min(n, kMaxCells);
  bool horizontal = m_direction == ScrollViewDirection::Horizontal;
  // Entry i is where cell i starts and the last entry is the total, so extents 10, 20, 30 give 0,
  // 10, 30, 60.
  m_positions.assign(m_count + 1, 0);
  for (unsigned int i = 0; i < m_count; ++i) {
    Size s = m_dataSource->tableCellSizeForIndex(this, i);
    float extent = horizontal ? s.width : s.height;
    // A negative size counts as 0, and so does NaN with the arguments in this order. The sums
    // therefore never fall, which the binary searches rely on.
    m_positions[i + 1] = m_positions[i] + std::max(0.0f, extent);
  }
  float total = m_positions[m_count];
  Size content = horizontal ? Size(total, m_viewSize.height) : Size(m_viewSize.width, total);
  m_container->setContentSize(content);
  // Only the first load picks a position; later reloads keep the user's place.
  if (m_firstLoad) {
    m_firstLoad = false;
    // A vertical list opens on its top row.
    m_container->setPosition(clamp(horizontal ? Vec2(0, 0) : minContainerOffset()));
  }
}

Vec2 TableView::offsetFromIndex(unsigned int idx) const {
  if (idx >= m_count) return Vec2();
  if (m_direction == ScrollViewDirection::Horizontal) return Vec2(m_positions[idx], 0);
  if (m_fillOrder == TableViewVerticalFillOrder::BottomUp) return Vec2(0, m_positions[idx]);
  // The y axis points up, so a top-down list counts from the far end. With extents 10, 20, 30, row
  // 0 sits at 60 - 10 = 50 and row 2 at 0.
  return Vec2(0, m_positions[m_count] - m_positions[idx + 1]);
}

// The caller must already have taken the cell out of m_used, or one reference would stand for two
// list entries. The delegate is told first, before the cell is detached and reset.
void TableView::recycle(TableViewCell* cell) {
  if (m_tableDelegate) m_tableDelegate->tableCellWillRecycle(this, cell);
  // m_used's reference moves to m_free.
  cell->removeFromParentAndCleanup(false);
  cell->reset();
  m_free.push_back(cell);
}

TableViewCell* TableView::dequeueCell() {
  if (m_free.empty()) return nullptr;
  TableViewCell* c = m_free.back();
  m_free.pop_back();
  // The table's reference passes to the autorelease pool, which keeps the cell alive while the
  // data source fills it; placeCell then takes a new one.
  c->autorelease();
  return c;
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
  for (TableViewCell* c : m_used) {
    if (c->getIdx() == idx) return c;
  }
  return nullptr;
}

void TableView::placeCell(TableViewCell* cell, unsigned int idx) {
  cell->setIdx(idx);
  cell->setAnchorPoint(Vec2());
  cell->setPosition(offsetFromIndex(idx));
  if (cell->getParent() != m_container) {
    cell->removeFromParentAndCleanup(false);
    m_container->addChild(cell);
  }
  // The check keeps a cell that the data source hands back twice from being listed and retained
  // twice.
  if (std::find(m_used.begin(), m_used.end(), cell) == m_used.end()) {
    cell->retain();
    m_used.push_back(cell);
  }
}

void TableView::updateCellAtIndex(unsigned int idx) {
  if (idx >= m_count || !m_dataSource) return;
  if (TableViewCell* old = cellAtIndex(idx)) {
    m_used.erase(std::find(m_used.begin(), m_used.end(), old));
    // Recycling before asking the data source lets dequeueCell hand this same cell straight back.
    recycle(old);
  }
  TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
  if (cell) placeCell(cell, idx);
}

void TableView::reloadData() {
  std::vector<TableViewCell*> used;
  // m_used is emptied before the delegate hears of any recycling, so a callback finds no stale
  // cells through cellAtIndex.
  used.swap(m_used);
  for (TableViewCell* c : used) recycle(c);
  updateContentSize();
  setContentOffset(getContentOffset());
}

void TableView::didScroll() {
  // m_placing stops re-entry: data source and delegate calls made below may scroll the table again
  // while the lists are changing.
  if (m_placing || !m_dataSource || !m_container) {
    ScrollView::didScroll();
    return;
  }
  m_placing = true;
  if (m_count > 0) {
    bool horizontal = m_direction == ScrollViewDirection::Horizontal;
    Vec2 offset = getContentOffset();
    float lo = horizontal ? -offset.x : -offset.y;
    float hi = lo + (horizontal ? m_viewSize.width : m_viewSize.height);
    float total = m_positions[m_count];
    // The sums run from the top but y runs from the bottom, so the window is mirrored and its ends
    // trade places. With a total of 300, 100..150 becomes 150..200.
    if (!horizontal && m_fillOrder == TableViewVerticalFillOrder::TopDown) {
      float l = total - hi, h = total - lo;
      lo = l;
      hi = h;
    }
    // Cells overlapping (lo, hi) in running-sum space are visible.
    long first = static_cast<long>(std::upper_bound(m_positions.begin() + 1, m_positions.end(), lo) - m_positions.begin()) - 1;
    // With sums 0, 10, 30, 60 and a window of 10..30, both searches give cell 1; neighbours that
    // merely touch the edge are left out.
    long last = static_cast<long>(std::lower_bound(m_positions.begin(), m_positions.end(), hi) - m_positions.begin()) - 1;
    first = std::max(0L, first);
    // A window wholly past either end leaves last below first, so all cells are recycled and none
    // placed.
    last = std::min(static_cast<long>(m_count) - 1, last);

    std::vector<TableViewCell*> keep;
    std::vector<TableViewCell*> gone;
    for (TableViewCell* c : m_used) {
      long i = static_cast<long>(c->getIdx());
      (i >= first && i <= last && c->getIdx() < m_count ? keep : gone).push_back(c);
    }
    m_used = keep;
    // Done before the loop below so that cells leaving the view can be dequeued for the rows
    // coming in.
    for (TableViewCell* c : gone) recycle(c);
    for (long i = first; i <= last; ++i) {
      if (cellAtIndex(static_cast<unsigned int>(i))) continue;
      TableViewCell* cell = m_dataSource->tableCellAtIndex(this, static_cast<unsigned int>(i));
      if (cell) placeCell(cell, static_cast<unsigned int>(i));
    }
  } else {
    std::vector<TableViewCell*> used;
    used.swap(m_used);
    for (TableViewCell* c : used) recycle(c);
  }
  m_placing = false;
  ScrollView::didScroll();
}

long TableView::indexAtContainerPoint(const Vec2& p) const {
  if (m_count == 0) return -1;
  bool horizontal = m_direction == ScrollViewDirection::Horizontal;
  float s = horizontal ? p.x : p.y;
  if (!horizontal && m_fillOrder == TableViewVerticalFillOrder::TopDown) s = m_positions[m_count] - s;
  // The range is half-open. With bottom-up extents 10, 20, 30, a point at 10 belongs to cell 1 and
  // a point at 60 to none.
  if (s < 0 || s >= m_positions[m_count]) return -1;
  return static_cast<long>(std::upper_bound(m_positions.begin(), m_positions.end(), s) - m_positions.begin()) - 1;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
  if (!ScrollView::onTouchBegan(touch, event)) return false;
  safeRelease(m_touchedCell);
  long idx = indexAtContainerPoint(m_container->convertToNodeSpace(touch->getLocation()));
  if (idx >= 0) {
    if (TableViewCell* cell = cellAtIndex(static_cast<unsigned int>(idx))) {
      // The touch keeps its own reference, so the cell stays alive even if it is recycled before
      // the finger lifts.
      safeAssign(m_touchedCell, cell);
      if (m_tableDelegate) m_tableDelegate->tableCellHighlight(this, cell);
    }
  }
  return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
  ScrollView::onTouchMoved(touch, event);
  // Once the touch counts as a drag the highlight ends, and dropping the cell here means
  // onTouchEnded reports no tap.
  if (m_touchedCell && m_touchMoved) {
    if (m_tableDelegate) m_tableDelegate->tableCellUnhighlight(this, m_touchedCell);
    safeRelease(m_touchedCell);
  }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
  if (touch == m_touch && m_touchedCell) {
    TableViewCell* cell = m_touchedCell;
    // Cleared before the delegate runs, so a callback that re-enters the table does not see this
    // cell; the local pointer carries the reference until the release below.
    m_touchedCell = nullptr;
    if (m_tableDelegate) {
      m_tableDelegate->tableCellUnhighlight(this, cell);
      if (!m_touchMoved && getViewRect().containsPoint(touch->getLocation())) m_tableDelegate->tableCellTouched(this, cell);
    }
    cell->release();
  }
  // Runs last because the tests above read m_touch and m_touchMoved, which the base handler may
  // change.
  ScrollView::onTouchEnded(touch, event);
}

}  // namespace engine
