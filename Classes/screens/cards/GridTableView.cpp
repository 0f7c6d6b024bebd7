/*
 * Builds a bottom-up table and converts between items, rows, cells and points. onTouchEnded()
 * stores the tap before the base class handles it, so code called from there can use lastTouchIn()
 * to find the spot.
 */
#include "screens/cards/GridTableView.h"

#include <cmath>

#include "app/widgets/TableCellView.h"
#include "engine/Touch.h"

using namespace engine;

GridTableView* GridTableView::create(TableViewDataSource* source, const Size& viewSize) {
  auto* table = new GridTableView;
  if (!table->initWithViewSize(viewSize)) {
    delete table;
    return nullptr;
  }
  table->setDataSource(source);
  table->setVerticalFillOrder(TableViewVerticalFillOrder::BottomUp);
  table->autorelease();
  table->reloadData();
  return table;
}

GridTableView* GridTableView::createIn(ui::Widget* panel, TableViewDataSource* source, TableViewDelegate* delegate,
                                      ScrollViewDirection direction, int touchPriority) {
  return placeTable(create(source, panel->getSize()), panel, delegate, direction, touchPriority);
}

void GridTableView::onTouchEnded(Touch* touch, Event* event) {
  if (touch) m_lastTouch = touch->getLocation();
  TableView::onTouchEnded(touch, event);
}

Vec2 GridTableView::lastTouchIn(const Node* cell) const {
  return cell ? cell->convertToNodeSpace(m_lastTouch) : Vec2(-1, -1);
}

int GridTableView::rowCount(int items, int perRow) {
  if (items <= 0 || perRow <= 0) return 0;
  // 7 items at 3 per row give 2 full rows plus 1.
  return items / perRow + (items % perRow ? 1 : 0);
}

int GridTableView::listRowOfCell(int cellIndex, int rows) {
  if (cellIndex < 0 || cellIndex >= rows) return -1;
  // With 5 rows, cell 0 shows list row 4 and cell 4 shows row 0.
  return rows - 1 - cellIndex;
}

int GridTableView::slotAt(float x, float x0, float step, float width, int slots) {
  // The negated comparison also rejects a NaN x.
  if (step <= 0 || width <= 0 || !(x >= x0)) return -1;
  const float k = std::floor((x - x0) / step);
  // Compared as a float, before a huge value could overflow the cast.
  if (k >= static_cast<float>(slots)) return -1;
  const int slot = static_cast<int>(k);
  // With x0 10, step 50 and width 40, x 95 is slot 1, but 105 lies in the gap.
  return x < x0 + slot * step + width ? slot : -1;
}
