#include "screens/hub/TaskCellTable.h"

#include "screens/hub/TaskCell.h"

using namespace engine;

namespace {

constexpr int kTopMargin = 15;

}  // namespace

Size TaskCellTable::cellSize(int count, unsigned int idx) {
  Size s = TaskCell::getRootViewSize(TaskCell::kKindQuest);
  if (idx == 0 || rowOf(count, static_cast<int>(idx)) == 0) s.height += kTopMargin;
  return s;
}

TableViewCell* TaskCellTable::cellAt(TableView* table, int count, unsigned int idx, int cellTag, int* row) {
  TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = TableViewCell::create();
    if (TaskCell* task = TaskCell::create(TaskCell::kKindQuest)) {
      task->setTag(cellTag);
      cell->addChild(task);
    }
  }
  *row = rowOf(count, static_cast<int>(idx));
  cell->setTag(*row);
  if (TaskCell* task = taskOf(cell, cellTag)) task->setPosition(Vec2(0, idx == 0 && *row != 0 ? kTopMargin : 0));
  return cell;
}

TaskCell* TaskCellTable::taskOf(TableViewCell* cell, int cellTag) {
  return cell ? dynamic_cast<TaskCell*>(cell->getChildByTag(cellTag)) : nullptr;
}

TaskCell* TaskCellTable::touched(TableViewCell* cell, int count, int cellTag, int* row) {
  *row = cell ? cell->getTag() : -1;
  if (*row < 0 || *row >= count) return nullptr;
  return taskOf(cell, cellTag);
}
