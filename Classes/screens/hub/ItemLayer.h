// ItemLayer: the inventory: every listed item in a grid of six columns with
// the player's count of each; a tap on a tile opens the item's detail. The
// bag is fetched on every entry, and a merge reloads the grid.
#pragma once
#include "app/BaseLayer.h"
#include "engine/TableView.h"

class ItemGridView;

class ItemLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  // As the other hub screens: above the scene's own full-window groups.
  static constexpr int kTouchPriority = -70;
  static constexpr int kColumns = 6;
  static constexpr float kLeft = 20;
  static constexpr float kTileWidth = 153;
  static constexpr float kTileHeight = 170;
  static constexpr float kEndMargin = 30;
  static constexpr const char* kBagInfoRoute = "gamelogic.itemHandler.getBagInfo";
  static constexpr const char* kMergeRoute = "gamelogic.itemHandler.compositeItem";

  ZR_SCREEN_CREATE_FUNC(ItemLayer)

  bool init() override;
  void onEnter() override;
  void addNotificationListener() override;
  void refresh();

  // The grid column of a touch at x in the cell's space, or -1 outside the
  // six tile columns (the right edge belongs to no tile).
  static int columnAt(float x);
  int getRowNum() const;

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  void onReturnBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveItemList(engine::Ref* reply);
  void onReceiveItemMerge(engine::Ref* reply);

  engine::TableView* getTableView() const { return m_table; }
  int getSelectedItemId() const { return m_selectedItemId; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Widget* m_panel = nullptr;
  engine::TableView* m_table = nullptr;
  int m_selectedItemId = 0;
};
