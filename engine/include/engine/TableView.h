// TableView: a scroll view that shows a list of cells from a data source,
// creating only the visible ones and handing cells that scroll away back for
// reuse (dequeueCell). Vertical tables fill from the bottom by default: cell
// 0 is the lowest row. A touch that ends where it began (within the drag
// threshold) on a cell reports that cell to the delegate.
#pragma once
#include <vector>

#include "engine/ScrollView.h"
#include "engine/TableViewCell.h"

namespace engine {

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size tableCellSizeForIndex(TableView* table, unsigned int idx) { return cellSizeForTable(table); }
  virtual Size cellSizeForTable(TableView* table) { return Size(); }
  virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
  virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
  virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
  virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
  virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

enum class TableViewVerticalFillOrder { TopDown, BottomUp };

class TableView : public ScrollView {
 public:
  // Cell counts above this are cut: a bad count must not exhaust memory.
  static constexpr unsigned int kMaxCells = 1000000;

  static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
  ~TableView() override;
  bool initWithViewSize(const Size& viewSize);

  void setDataSource(TableViewDataSource* source) { m_dataSource = source; }
  TableViewDataSource* getDataSource() const { return m_dataSource; }
  void setDelegate(TableViewDelegate* delegate) {
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
  }
  TableViewDelegate* getDelegate() const { return m_tableDelegate; }
  void setVerticalFillOrder(TableViewVerticalFillOrder order);
  TableViewVerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

  // Asks the data source again; the offset is kept within the new limits.
  void reloadData();
  // A cell given back by scrolling, or null when none waits.
  TableViewCell* dequeueCell();
  // The shown cell of an index, or null when it is not shown.
  TableViewCell* cellAtIndex(unsigned int idx) const;
  void updateCellAtIndex(unsigned int idx);
  size_t getUsedCellCount() const { return m_used.size(); }
  size_t getFreeCellCount() const { return m_free.size(); }
  unsigned int getCellCount() const { return m_count; }
  // Where a cell's bottom-left corner sits in the container.
  Vec2 offsetFromIndex(unsigned int idx) const;

  void onTouchEnded(Touch* touch, Event* event) override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;

 protected:
  void didScroll() override;

 private:
  void updateContentSize();
  void recycle(TableViewCell* cell);
  void placeCell(TableViewCell* cell, unsigned int idx);
  long indexAtContainerPoint(const Vec2& p) const;

  TableViewDataSource* m_dataSource = nullptr;
  TableViewDelegate* m_tableDelegate = nullptr;
  TableViewVerticalFillOrder m_fillOrder = TableViewVerticalFillOrder::BottomUp;
  unsigned int m_count = 0;
  std::vector<float> m_positions;  // running sum of cell extents, m_count + 1 entries
  std::vector<TableViewCell*> m_used;
  std::vector<TableViewCell*> m_free;
  TableViewCell* m_touchedCell = nullptr;
  bool m_placing = false;
  bool m_firstLoad = true;
};

}  // namespace engine
