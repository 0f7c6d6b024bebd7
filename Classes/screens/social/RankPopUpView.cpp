/*
 * Shows the ladder or the tower ranking as a scrolling table of RankCell rows. It keeps no copy:
 * the type picks a list in the game data, and the count and the rows are read from that list on
 * each reload. Setting the type reloads the table, and so does a reply to either ranking request.
 * The table counts its cells from the bottom, so indexes are turned round to put the first record
 * on top.
 */
#include "screens/social/RankPopUpView.h"

#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/TableCellView.h"
#include "data/model/GameData.h"
#include "data/model/InfiRankData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/LadderData.h"
#include "data/model/LadderRankData.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "screens/social/RankCell.h"

using namespace engine;

bool RankPopUpView::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  auto* close = getWidget<ui::Button>("button_1");
  m_tips = getWidget<ui::Label>("tips_label");
  ui::Widget* container = getWidgetByName("container");
  // The close button, the tips and the container are required; the button's caption is optional.
  if (!close || !m_tips || !container) return false;
  close->addTouchEventListener(this, ui::toucheventselector(&RankPopUpView::onCloseTouched));
  if (auto* label = getWidget<ui::Label>("label_1")) {
    UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 24, Color3B(255, 255, 255));
    label->setText(LocalizationUtil::getInstance()->getDataByKey("Common_CloseBtn"));
  }
  UIUtil::setUILabelBasicAttr(m_tips, "Arial Black.ttf", 20, UIUtil::getColorByType(kColorTypeDarkBrown));
  m_tips->setText(LocalizationUtil::getInstance()->getDataByKey("INFI_LADDER_INFO"));
  // Just above the dialog's own widgets, so rows take their touches first.
  m_table = placeTable(TableView::create(this, container->getSize()), container, this, ScrollViewDirection::Vertical,
                       getTouchGroup()->getTouchPriority() - 1);
  return m_table != nullptr;
}

// Both replies lead to the same reload, whichever list is on show. Rows are read by m_type, so a
// reply for the other list merely redraws the current one.
void RankPopUpView::addNotificationListener() {
  NotificationCenter* nc = NotificationCenter::getInstance();
  nc->addObserver(this, [this](Ref* r) { onReceiveRanks(r); }, "gamelogic.infiniteLevelHandler.topRanks");
  nc->addObserver(this, [this](Ref* r) { onReceiveRanks(r); }, "gamelogic.ladderHandler.getTopRanks");
}

void RankPopUpView::onReceiveRanks(Ref*) {
  // A failed reply reloads too: the table then shows the list as held, never
  // rows half-built from the other type.
  refresh();
}

void RankPopUpView::setType(int type) {
  m_type = type;
  refresh();
}

// Safe to call before the widgets exist, as both pointers are tested. For the offset, ten rows of
// 66 make 660; in a view 400 high the smallest offset is 400 - 660 = -260, which brings the top
// row to the upper edge.
void RankPopUpView::refresh() {
  if (m_tips) m_tips->setVisible(m_type == kRankPopUpTower);
  if (!m_table) return;
  m_table->reloadData();
  // The rows fill from the bottom and the offset outlives a reload, so a list
  // that grew past the view would open on its last rows: show rank 1 instead.
  m_table->setContentOffset(m_table->minContainerOffset());
}

// An unknown type gives null, which the callers treat as an empty table.
Array* RankPopUpView::list() const {
  GameData* data = GetGameData();
  if (m_type == kRankPopUpLadder) return data->getLadderData()->getRanks();
  if (m_type == kRankPopUpTower) return data->getInfinityLevelData()->getRanks();
  return nullptr;
}

// Turns a table index into a list position: with 10 records, index 0 is record 9 and index 9 is
// record 0. The casts to int let an empty list give -1 instead of a huge unsigned number. No list
// gives -1 too.
int RankPopUpView::getRow(unsigned int index) const {
  Array* rows = list();
  return rows ? static_cast<int>(rows->count()) - 1 - static_cast<int>(index) : -1;
}

unsigned int RankPopUpView::numberOfCellsInTableView(TableView*) {
  Array* rows = list();
  return rows ? static_cast<unsigned int>(rows->count()) : 0;
}

Size RankPopUpView::tableCellSizeForIndex(TableView*, unsigned int) { return RankCell::getRootViewSize(); }

// Gets a cell holding a RankCell under kCellTag, then fills it. A row outside the list returns the
// cell unfilled.
TableViewCell* RankPopUpView::tableCellAtIndex(TableView* table, unsigned int idx) {
  RankCell* view = nullptr;
  TableViewCell* cell = cellWithView(table, kCellTag, &view);
  if (!view) return cell;
  Array* rows = list();
  int row = getRow(idx);
  if (!rows || row < 0 || row >= static_cast<int>(rows->count())) return cell;
  // A record of the wrong class becomes null in the cast, and the load method then leaves the row
  // as it was.
  if (m_type == kRankPopUpLadder) {
    m_tips->setVisible(false);
    view->loadLadderRank(dynamic_cast<LadderRankData*>(rows->objectAtIndex(row)));
  } else {
    m_tips->setVisible(true);
    view->loadInfiRank(dynamic_cast<InfiRankData*>(rows->objectAtIndex(row)));
  }
  return cell;
}

void RankPopUpView::tableCellTouched(TableView* table, TableViewCell* cell) { touchCell(cell, table->getTouch()); }

// Only a touch on the head of a loaded row counts. Ladder rows play the sound but open nothing,
// since only a tower record with a card leads to the card's details.
void RankPopUpView::touchCell(TableViewCell* cell, const Touch* touch) {
  auto* view = cell ? dynamic_cast<RankCell*>(cell->getChildByTag(kCellTag)) : nullptr;
  if (!view || !view->getData() || !view->isHeadTouched(touch)) return;
  playButtonSound();
  auto* tower = dynamic_cast<InfiRankData*>(view->getData());
  if (tower && tower->getCard()) GameScene::getInstance()->showCardDetail(tower->getCard(), 0);
}

void RankPopUpView::onCloseTouched(Ref*, ui::TouchEventType event) {
  // A second tap while the dialog is already hiding is ignored, so the hide animation isn't
  // started twice.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
}

// The dialog is removed here and not in onCloseTouched, which leaves it on screen for the hide
// animation.
void RankPopUpView::onPopUpDidHide() {
  removeSelf();
  PopUpAnimationLayer::onPopUpDidHide();
}
