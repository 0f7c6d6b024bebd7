// TableCellView: the screens' table views set in their panels, and the
// reused or new cell of a table with its row view, a View made by
// View::create() and kept under a tag of the cell.
#pragma once
#include "engine/TableView.h"
#include "engine/ui/Widget.h"

// The table scrolling that way, answered by the delegate at the touch
// priority given and added to the panel; a null table stays null.
template <class Table>
Table* placeTable(Table* table, engine::ui::Widget* panel, engine::TableViewDelegate* delegate,
                  engine::ScrollViewDirection direction, int touchPriority) {
  if (!table) return nullptr;
  table->setDirection(direction);
  table->setDelegate(delegate);
  table->setTouchPriority(touchPriority);
  panel->addChild(table);
  return table;
}

// A vertical table of the width given and the panel's height, centred
// across the panel; see placeTable.
inline engine::TableView* placeColumnTable(engine::ui::Widget* panel, float width, engine::TableViewDataSource* source,
                                           engine::TableViewDelegate* delegate, int touchPriority) {
  engine::Size box = panel->getSize();
  engine::TableView* table = placeTable(engine::TableView::create(source, engine::Size(width, box.height)), panel,
                                        delegate, engine::ScrollViewDirection::Vertical, touchPriority);
  if (table) table->setPosition(engine::Vec2((box.width - width) / 2, 0));
  return table;
}

template <class View>
engine::TableViewCell* cellWithView(engine::TableView* table, int tag, View** view) {
  engine::TableViewCell* cell = table->dequeueCell();
  if (!cell) cell = engine::TableViewCell::create();
  auto* v = dynamic_cast<View*>(cell->getChildByTag(tag));
  if (!v && (v = View::create())) {
    v->setTag(tag);
    cell->addChild(v);
  }
  *view = v;
  return cell;
}
