// TaskCellTable: the rows of a table of quest-style TaskCells shown newest
// first, with a margin above the top row; shared by the task and reward lists.
#pragma once

#include "app/BaseLayer.h"
#include "engine/TableView.h"

namespace engine {
class Array;
class Touch;
namespace ui {
class Button;
class ImageView;
class LabelBMFont;
class Widget;
}  // namespace ui
}  // namespace engine
class TaskCell;

struct TaskCellTable {
  // The list index a table index shows: the last entry comes first.
  static int rowOf(int count, int index) { return count - 1 - index; }
  static engine::Size cellSize(int count, unsigned int idx);
  // Dequeues or makes the table cell at idx, holding a TaskCell under cellTag,
  // tags it with its row and places the TaskCell; *row receives the row.
  static engine::TableViewCell* cellAt(engine::TableView* table, int count, unsigned int idx, int cellTag, int* row);
  static TaskCell* taskOf(engine::TableViewCell* cell, int cellTag);
  // The touched cell's TaskCell and *row; null when the row is outside the list.
  static TaskCell* touched(engine::TableViewCell* cell, int count, int cellTag, int* row);
};

// TaskCellList: a screen whose table shows its list of entries in TaskCells,
// newest first.
class TaskCellList : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  int getRow(int index) const;

 protected:
  explicit TaskCellList(int cellTag) : m_cellTag(cellTag) {}
  // Tab i of the layout: its red dot and count, its button tagged i and
  // answered by the handler, and its caption; *barY receives the button's y.
  void initTab(int i, const char* captionKey, engine::ui::ImageView** notice, engine::ui::LabelBMFont** noticeLabel,
               engine::ui::Button** tab, engine::ui::LabelBMFont** tabLabel, engine::ui::SEL_TouchEvent handler,
               float* barY);
  // The list's table, a cell wide, centred in the container and added to it.
  engine::TableView* addTable(engine::ui::Widget* container);
  // The listed entries; never null.
  virtual engine::Array* listedEntries() const = 0;
  virtual void loadCell(TaskCell* cell, engine::Ref* entry) = 0;
  // A touch on the cell of a row of the list, whose entry is not null.
  virtual void onCellTouched(TaskCell* cell, int row, engine::Ref* entry, engine::Touch* touch) = 0;

 private:
  int count() const;

  const int m_cellTag;
};
