// SellConfirmPopUp: confirms the sale of the cards chosen on the card list:
// their heads in rows of five, a warning when valuable cards are among them,
// and the sell request, sent once. The list is the shared sell selection.
#pragma once
#include <memory>

#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"
#include "engine/TableView.h"

class GridTableView;
class SendOnce;

class SellConfirmPopUp : public PopUpAnimationLayer,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate {
 public:
  static constexpr int kPerRow = 5;
  static constexpr float kRowHeight = 100.8f;
  ZR_POPUP_CREATE_FUNC(SellConfirmPopUp, "SellConfirmPopUp")
  SellConfirmPopUp();
  ~SellConfirmPopUp() override;

  bool initWithFile(const char* stem) override;
  void onPopUpWillShow() override;
  void onPopUpDidHide() override;
  void refresh();

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}

  void onButton1Touched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onButton2Touched(engine::Ref* sender, engine::ui::TouchEventType event);

  engine::ui::Widget* getWarning() const { return m_warning; }
  GridTableView* getTableView() const { return m_table; }
  bool isSellInFlight() const;

 private:
  engine::ui::Widget* m_warning = nullptr;
  engine::ui::Widget* m_bg = nullptr;
  GridTableView* m_table = nullptr;
  std::unique_ptr<SendOnce> m_sell;
};
