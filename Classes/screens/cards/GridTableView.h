// GridTableView: a table whose cells are rows of a grid, filled from the
// bottom so the first row reads at the top. It keeps the point of the tap
// that chose a cell, and maps points to grid slots with half-open ranges and
// checked bounds, so a tap between or beyond slots picks nothing.
#pragma once
#include "engine/TableView.h"

namespace engine::ui {
class Widget;
}

class GridTableView : public engine::TableView {
 public:
  static GridTableView* create(engine::TableViewDataSource* source, const engine::Size& viewSize);
  // A table filling the panel, added to it, scrolling that way, with the
  // delegate and touch priority given; null when it cannot be made.
  static GridTableView* createIn(engine::ui::Widget* panel, engine::TableViewDataSource* source,
                                 engine::TableViewDelegate* delegate, engine::ScrollViewDirection direction,
                                 int touchPriority);

  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  // The offset held within the table's limits, set without animation.
  void setContentOffsetClamped(const engine::Vec2& offset) { setContentOffset(clamp(offset), false); }
  // The last tap's point in the cell's own space.
  engine::Vec2 lastTouchIn(const engine::Node* cell) const;
  void setLastTouchForTests(const engine::Vec2& world) { m_lastTouch = world; }

  // Rows for n items, per in a row (a remainder makes one more).
  static int rowCount(int items, int perRow);
  // The list row a cell index shows (bottom-up); -1 outside 0..rows-1.
  static int listRowOfCell(int cellIndex, int rows);
  // The slot k with x in [x0 + k step, x0 + k step + width), k < slots; else -1.
  static int slotAt(float x, float x0, float step, float width, int slots);

 private:
  engine::Vec2 m_lastTouch;
};
