// TaskCellTable: the rows of a table of quest-style TaskCells shown newest
// first, with a margin above the top row; shared by the task and reward lists.
#pragma once

#include "engine/TableView.h"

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
