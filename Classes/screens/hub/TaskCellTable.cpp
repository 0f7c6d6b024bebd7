/*
 * Supplies tables with TaskCell rows and turns touches back into list entries. TaskCellTable does
 * the work on a single cell: sizing, reuse, placing and lookup. TaskCellList answers the table's
 * calls with it, using the array from listedEntries(). The two directions meet in the cell's tag:
 * cellAt() stores the entry's row there, and touched() reads it back.
 */
#include "screens/hub/TaskCellTable.h"

#include <string>

#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/TableCellView.h"
#include "engine/Array.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelBMFont.h"
#include "screens/hub/TaskCell.h"

using namespace engine;

namespace {

constexpr int kTopMargin = 15;

}  // namespace

Size TaskCellTable::cellSize(int count, unsigned int idx) {
  Size s = TaskCell::getRootViewSize(TaskCell::kKindQuest);
  // The cell at index 0 and the cell holding row 0 get the margin, so they are 143 + 15 = 158 high
  // and the others 143. A cell that is both gets it once.
  if (idx == 0 || rowOf(count, static_cast<int>(idx)) == 0) s.height += kTopMargin;
  return s;
}

TableViewCell* TaskCellTable::cellAt(TableView* table, int count, unsigned int idx, int cellTag, int* row) {
  // A reused cell already contains its TaskCell, so one is created only for a new cell. If that
  // creation fails, the cell stays empty and taskOf() returns null for it.
  TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = TableViewCell::create();
    if (TaskCell* task = TaskCell::create(TaskCell::kKindQuest)) {
      task->setTag(cellTag);
      cell->addChild(task);
    }
  }
  *row = rowOf(count, static_cast<int>(idx));
  // Rewritten on every call, because a reused cell still carries the row it showed before.
  cell->setTag(*row);
  // At index 0 the task is raised by 15, leaving the margin beneath it; in the cell of row 0 it
  // sits at the bottom, leaving the margin above.
  if (TaskCell* task = taskOf(cell, cellTag)) task->setPosition(Vec2(0, idx == 0 && *row != 0 ? kTopMargin : 0));
  return cell;
}

TaskCell* TaskCellTable::taskOf(TableViewCell* cell, int cellTag) {
  return cell ? dynamic_cast<TaskCell*>(cell->getChildByTag(cellTag)) : nullptr;
}

TaskCell* TaskCellTable::touched(TableViewCell* cell, int count, int cellTag, int* row) {
  *row = cell ? cell->getTag() : -1;
  // The list may have shrunk since the cell was tagged: tag 4 with 3 entries left gives null
  // instead of an index past the end.
  if (*row < 0 || *row >= count) return nullptr;
  return taskOf(cell, cellTag);
}

// Counted afresh on each call, so listedEntries() must not return null.
int TaskCellList::count() const { return static_cast<int>(listedEntries()->count()); }

int TaskCellList::getRow(int index) const { return TaskCellTable::rowOf(count(), index); }

Size TaskCellList::tableCellSizeForIndex(TableView*, unsigned int idx) { return TaskCellTable::cellSize(count(), idx); }

unsigned int TaskCellList::numberOfCellsInTableView(TableView*) { return static_cast<unsigned int>(count()); }

TableViewCell* TaskCellList::tableCellAtIndex(TableView* table, unsigned int idx) {
  int row = 0;
  TableViewCell* cell = TaskCellTable::cellAt(table, count(), idx, m_cellTag, &row);
  // Reused cells are loaded again too, so they do not keep another entry's contents.
  if (TaskCell* task = TaskCellTable::taskOf(cell, m_cellTag)) loadCell(task, listedEntries()->objectAtIndex(row));
  return cell;
}

void TaskCellList::tableCellTouched(TableView* table, TableViewCell* cell) {
  int row = -1;
  TaskCell* task = TaskCellTable::touched(cell, count(), m_cellTag, &row);
  Ref* entry = task ? listedEntries()->objectAtIndex(row) : nullptr;
  if (entry) onCellTouched(task, row, entry, table->getTouch());
}

void TaskCellList::initTab(int i, const char* captionKey, ui::ImageView** notice, ui::LabelBMFont** noticeLabel,
                           ui::Button** tab, ui::LabelBMFont** tabLabel, ui::SEL_TouchEvent handler, float* barY) {
  std::string n = std::to_string(i);
  *notice = getWidget<ui::ImageView>("notice_img" + n);
  if (*notice) (*notice)->runAction(UIUtil::getRedPointNoticeAction());
  *noticeLabel = getWidget<ui::LabelBMFont>("notice_label" + n);
  *tab = getWidget<ui::Button>("tag_button" + n);
  if (ui::Button* button = *tab) {
    button->setTouchEnabled(true);
    // The tag tells the shared handler which tab was touched. Without a button, neither the tag
    // nor barY is written, so the caller should give barY a starting value.
    button->setTag(i);
    button->loadTextureNormal("UI/cardset_960/mycard_kinda_bg1.png");
    button->addTouchEventListener(this, handler);
    *barY = button->getPositionY();
  }
  *tabLabel = getWidget<ui::LabelBMFont>("tag_label" + n);
  if (*tabLabel) (*tabLabel)->setText(LocalizationUtil::getInstance()->getDataByKey(captionKey));
}

// The column takes the fixed quest cell width of 766, and its touch priority is one more than that
// of the list's own touch group.
TableView* TaskCellList::addTable(ui::Widget* container) {
  return placeColumnTable(container, TaskCell::getRootViewSize(TaskCell::kKindQuest).width, this, this,
                          getTouchGroup()->getTouchPriority() + 1);
}
