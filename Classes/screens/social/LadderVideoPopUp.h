// LadderVideoPopUp: the ladder replay dialog: every ladder fight held, the
// oldest on top, each with a watch button that plays it on the ladder
// battle screen.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"
#include "engine/TableView.h"

class LadderVideoPopUp : public PopUpAnimationLayer,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate {
 public:
  static constexpr int kCellTag = 39528276;

  ZR_POPUP_CREATE_FUNC(LadderVideoPopUp, "LadderVideoPopUp")
  bool initWithFile(const char* stem) override;
  void onEnter() override;
  void onPopUpDidHide() override;

  void refresh();
  int getRow(unsigned int index) const;
  engine::TableView* getTable() const { return m_table; }
  // A touch on a cell (the table's touch), also for tests.
  void touchCell(engine::TableViewCell* cell, const engine::Touch* touch);

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void scrollViewDidScroll(engine::ScrollView*) override {}
  void scrollViewDidZoom(engine::ScrollView*) override {}

  void onCloseTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  engine::TableView* m_table = nullptr;
};
