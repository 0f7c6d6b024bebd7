/*
 * Shows the ladder records held in the game data as a scrolling table of replay rows. onEnter
 * reloads the table, which asks back here for the number, size and content of its cells; the list
 * is fetched again on each call, so a changed list needs only refresh. A touch on a row's watch
 * button stores that record in UIDataSharer and asks for the ladder battle state. Closing takes
 * two steps: the button starts the hide animation, and onPopUpDidHide removes the dialog.
 */
#include "screens/social/LadderVideoPopUp.h"

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/TableCellView.h"
#include "data/model/GameData.h"
#include "data/model/LadderRecordData.h"
#include "data/model/Records.h"
#include "engine/Array.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "screens/social/LadderVideoCell.h"

using namespace engine;

namespace {
Array* replays() { return GetGameData()->getRecords()->getLadderRecords(); }
}  // namespace

bool LadderVideoPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  auto* close = getWidget<ui::Button>("button_1");
  auto* title = getWidget<ui::Label>("title_label");
  ui::Widget* container = getWidgetByName("container");
  if (!close || !title || !container) return false;
  close->addTouchEventListener(this, ui::toucheventselector(&LadderVideoPopUp::onCloseTouched));
  LocalizationUtil* l = LocalizationUtil::getInstance();
  if (auto* label = getWidget<ui::Label>("label_1")) label->setText(l->getDataByKey("Common_CloseBtn"));
  UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 36, Color3B(68, 41, 16));
  UIUtil::setUILabelShadow(title, Size(1.5f, -1.5f), Color4F(136 / 255.0f, 104 / 255.0f, 80 / 255.0f, 1));
  title->setText(l->getDataByKey("Record_Title"));
  // The table fills the container and takes a touch priority one below the dialog's own, so the
  // two do not share a value.
  m_table = placeTable(TableView::create(this, container->getSize()), container, this, ScrollViewDirection::Vertical,
                       getTouchGroup()->getTouchPriority() - 1);
  return m_table != nullptr;
}

void LadderVideoPopUp::onEnter() {
  PopUpAnimationLayer::onEnter();
  refresh();
}

void LadderVideoPopUp::refresh() {
  if (m_table) m_table->reloadData();
}

// Turns the list round: with 5 records index 0 gives row 4, the last one held, and index 4 gives
// row 0. An index past the end gives a negative row, for which tableCellAtIndex loads nothing.
int LadderVideoPopUp::getRow(unsigned int index) const {
  return static_cast<int>(replays()->count()) - 1 - static_cast<int>(index);
}

unsigned int LadderVideoPopUp::numberOfCellsInTableView(TableView*) {
  return static_cast<unsigned int>(replays()->count());
}

Size LadderVideoPopUp::tableCellSizeForIndex(TableView*, unsigned int) { return LadderVideoCell::getRootViewSize(); }

TableViewCell* LadderVideoPopUp::tableCellAtIndex(TableView* table, unsigned int idx) {
  LadderVideoCell* view = nullptr;
  TableViewCell* cell = cellWithView(table, kCellTag, &view);
  if (!view) return cell;
  int row = getRow(idx);
  if (row >= 0 && row < static_cast<int>(replays()->count())) {
    view->load(dynamic_cast<LadderRecordData*>(replays()->objectAtIndex(row)));
  }
  return cell;
}

void LadderVideoPopUp::tableCellTouched(TableView* table, TableViewCell* cell) { touchCell(cell, table->getTouch()); }

void LadderVideoPopUp::touchCell(TableViewCell* cell, const Touch* touch) {
  auto* view = cell ? dynamic_cast<LadderVideoCell*>(cell->getChildByTag(kCellTag)) : nullptr;
  if (!view || !view->getData() || !view->isWatchTouched(touch)) return;
  playButtonSound();
  // The record is stored first, so it is in place before the change of state is asked for.
  UIDataSharer::getInstance()->setLadderRecordData(view->getData());
  GameScene::getInstance()->setNextState(kGameStatePvpBattle, 0);
}

void LadderVideoPopUp::onCloseTouched(Ref*, ui::TouchEventType event) {
  // A second touch during the hide animation must not start it again.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  hideAnimation();
}

void LadderVideoPopUp::onPopUpDidHide() {
  removeSelf();
  PopUpAnimationLayer::onPopUpDidHide();
}
