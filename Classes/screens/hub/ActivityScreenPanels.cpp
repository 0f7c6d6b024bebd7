/*
 * Fills up to three layout panels with a vertical list table, a gem counter and a strength bar,
 * keeping a pointer to each part it creates.
 */
#include "screens/hub/ActivityScreenPanels.h"

#include "app/ResourceHelper.h"
#include "app/widgets/MoneyView.h"
#include "app/widgets/StrengthView.h"

using namespace engine;

void ActivityScreenPanels::build(ui::Widget* tablePanel, ui::Widget* gemPanel, ui::Widget* strengthPanel,
                                 TableViewDataSource* source, TableViewDelegate* delegate, float cellWidth,
                                 int touchPriority) {
  if (tablePanel) {
    Size box = tablePanel->getSize();
    table = TableView::create(source, Size(cellWidth, box.height));
    table->setDirection(ScrollViewDirection::Vertical);
    table->setDelegate(delegate);
    // Centres the column: a 600 wide panel with 560 wide cells puts the table at x = 20. It takes
    // the panel's full height, so y stays 0.
    table->setPosition(Vec2((box.width - cellWidth) / 2, 0));
    table->setTouchPriority(touchPriority);
    tablePanel->addChild(table);
  }
  if (gemPanel) {
    gems = MoneyView::create();
    if (gems) {
      gems->setBackgroundIsLight(false);
      gems->setType(kObjIdGem, false);
      gemPanel->addChild(gems);
    }
  }
  if (strengthPanel) {
    strength = StrengthView::create();
    if (strength) strengthPanel->addChild(strength);
  }
}
