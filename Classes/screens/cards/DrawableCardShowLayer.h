// DrawableCardShowLayer: the cards a draw can give, as a horizontal row of
// slightly tilted cards; a tap shows a card's detail. The shop lays it over
// itself; its return button takes it away again.
#pragma once
#include <vector>

#include "app/BaseLayer.h"
#include "engine/TableView.h"

class GridTableView;

class DrawableCardShowLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kTouchPriority = -70;
  static constexpr int kCardTag = 198606;
  static constexpr float kCellWidth = 190;
  static constexpr float kCellHeight = 210;

  ZR_SCREEN_CREATE_FUNC(DrawableCardShowLayer)
  bool init() override;
  void onEnter() override;
  void checkIfHasCompleteMainQuest() override {}

  void refresh();
  const std::vector<int>& getDrawableIds() const { return m_ids; }
  GridTableView* getTable() const { return m_table; }

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  void onReturnTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  GridTableView* m_table = nullptr;
  std::vector<int> m_ids;
};
