// ActivityScreenPanels: the centred list table, gem count and strength bar
// the activity screens build into their layouts' panels.
#pragma once

#include "engine/TableView.h"
#include "engine/ui/Widget.h"

class MoneyView;
class StrengthView;

struct ActivityScreenPanels {
  engine::TableView* table = nullptr;
  MoneyView* gems = nullptr;
  StrengthView* strength = nullptr;

  // Any panel may be null; its part is then left null.
  void build(engine::ui::Widget* tablePanel, engine::ui::Widget* gemPanel, engine::ui::Widget* strengthPanel,
             engine::TableViewDataSource* source, engine::TableViewDelegate* delegate, float cellWidth,
             int touchPriority);
};
