// TableCellView: the reused or new cell of a table with its row view, a
// View made by View::create() and kept under a tag of the cell.
#pragma once
#include "engine/TableView.h"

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
