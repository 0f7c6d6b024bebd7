// BookLayer: the card book: a grid of heads, one per book entry, showing
// which cards the player has met or owned; a tap on a known card opens its
// plain detail page.
#pragma once
#include "app/BaseLayer.h"
#include "engine/TableView.h"

class BookHeadView;
class GridTableView;

class BookLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kPerRow = 6;
  static constexpr float kRowWidth = 960;
  static constexpr float kRowHeight = 144;
  static constexpr float kEdgeRowHeight = 164;
  static constexpr float kHeadX = 48;
  static constexpr float kHeadStep = 144;

  ZR_SCREEN_CREATE_FUNC(BookLayer)
  bool init() override;
  void onEnter() override;
  void addNotificationListener() override;

  void setType(int type) { m_type = type; }
  void refresh();
  void onReceiveHandbook(engine::Dictionary* reply);
  void onReturnBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  // The head under a point of a cell (its own space), or null.
  BookHeadView* headAt(engine::TableViewCell* cell, const engine::Vec2& point) const;

  GridTableView* getTableView() const { return m_table; }
  engine::ui::Widget* getCountLabel() const { return m_countLabel; }

 private:
  int rows() const;
  int m_type = 0;
  engine::ui::Widget* m_tablePanel = nullptr;
  GridTableView* m_table = nullptr;
  engine::ui::Widget* m_countLabel = nullptr;
};
