// RankPopUpView: the ranking dialog shared by the ladder and the endless
// tower: a table of RankCell rows from the list of its type, rank 1 on top.
// The opener sends the ranking request, sets the type and shows it.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"
#include "engine/TableView.h"

namespace engine {
class Array;
namespace ui {
class Label;
}
}  // namespace engine

enum RankPopUpType { kRankPopUpTower = 0, kRankPopUpLadder = 1 };

class RankPopUpView : public PopUpAnimationLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kCellTag = 3495865;

  ZR_POPUP_CREATE_FUNC(RankPopUpView, "RankPopUp")
  bool initWithFile(const char* stem) override;
  void addNotificationListener() override;
  void onPopUpDidHide() override;

  int getType() const { return m_type; }
  // A new type reloads the table at once, so no row of the other list stays.
  void setType(int type);
  void refresh();
  void onReceiveRanks(engine::Ref* reply);
  int getRow(unsigned int index) const;
  engine::TableView* getTable() const { return m_table; }
  engine::ui::Label* getTipsLabel() const { return m_tips; }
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
  // The list of the current type; null for an unknown type.
  engine::Array* list() const;

  int m_type = kRankPopUpTower;
  engine::TableView* m_table = nullptr;
  engine::ui::Label* m_tips = nullptr;
};
