/*
 * Lists the config's book entries in a table, six heads to a row, and opens the detail page of a
 * tapped card. onEnter draws from the data at hand and then requests the handbook; a successful
 * reply arrives as a notification and draws again. The table calls back here for its row count,
 * row sizes and cells, which all depend on entries(). Drawing and hit testing share the same row
 * mapping and offsets, so a change to one has to be made in the other.
 */
#include "screens/cards/BookLayer.h"

#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/model/GameData.h"
#include "data/model/HandbookData.h"
#include "engine/NotificationCenter.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Label.h"
#include "network/NetManager.h"
#include "screens/cards/BookHeadView.h"
#include "screens/cards/CardDetailMode.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

namespace {
constexpr const char* kHandbookRoute = "gamelogic.handbookHandler.handbook";
const std::vector<CardInfoDat*>& entries() { return GetCardInfoConfig()->getBookSortedIds(); }
}  // namespace

bool BookLayer::init() {
  if (!BaseLayer::init() || !loadLayout("BookView")) return false;
  m_tablePanel = getWidgetByName("tableview_panel");
  m_countLabel = getWidgetByName("card_num_label");
  // The panel is required, while the count label, title and back button may be missing from the
  // layout.
  if (!m_tablePanel) return false;
  if (auto* count = dynamic_cast<ui::Label*>(m_countLabel)) {
    UIUtil::setUILabelBasicAttr(count, "Arial Black.ttf", 20, Color3B(255, 255, 255));
    UIUtil::setUILabelShadow(count, Size(1, -2));
  }
  if (auto* title = getWidget<ui::Label>("title_label")) {
    UIUtil::setupTitleLabel(title, 30);
    title->setText(LocalizationUtil::getInstance()->getDataByKey("BookTitle"));
  }
  if (ui::Widget* back = getWidgetByName("return_btn")) {
    back->setTouchEnabled(true);
    back->addTouchEventListener(this, ui::toucheventselector(&BookLayer::onReturnBtnTouched));
  }
  m_table = GridTableView::createIn(m_tablePanel, this, this, ScrollViewDirection::Vertical,
                                    getTouchGroup()->getTouchPriority() - 1);
  return m_table != nullptr;
}

void BookLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter::getInstance()->addObserver(
      this, [this](Ref* r) { onReceiveHandbook(dynamic_cast<Dictionary*>(r)); }, kHandbookRoute);
}

void BookLayer::onEnter() {
  BaseLayer::onEnter();
  refresh();
  NetManager::getInstance()->requestHandbook();
}

void BookLayer::onReceiveHandbook(Dictionary* reply) {
  // A failed reply leaves the grid as it was last drawn.
  if (NetManager::getInstance()->isMsgSuccess(reply)) refresh();
}

void BookLayer::refresh() {
  WidgetText::set(m_countLabel, DialogText::format("BookNum", GetGameData()->getBookData()->getOwnNum(),
                                                   static_cast<int>(entries().size())));
  m_table->reloadData();
  // Each refresh, the one after a reply included, returns the list to its top. It follows
  // reloadData because the row count may have changed.
  m_table->setContentOffsetClamped(UIUtil::getTopOffsetOfTable());
}

int BookLayer::rows() const { return GridTableView::rowCount(static_cast<int>(entries().size()), kPerRow); }

unsigned int BookLayer::numberOfCellsInTableView(TableView*) { return static_cast<unsigned int>(rows()); }

Size BookLayer::tableCellSizeForIndex(TableView*, unsigned int idx) {
  const int row = GridTableView::listRowOfCell(static_cast<int>(idx), rows());
  // The first and last rows are 20 units taller than the 144 of the others, which leaves a margin
  // at both ends of the list.
  return Size(kRowWidth, row == 0 || row == rows() - 1 ? kEdgeRowHeight : kRowHeight);
}

TableViewCell* BookLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = TableViewCell::create();
    // Heads are made once per cell and tagged 0 to 5, so a recycled cell finds them again by tag.
    for (int k = 0; k < kPerRow; ++k) {
      BookHeadView* head = BookHeadView::create();
      if (!head) continue;
      head->setTag(k);
      cell->addChild(head);
    }
  }
  const int row = GridTableView::listRowOfCell(static_cast<int>(idx), rows());
  const bool last = row == rows() - 1;
  HandbookData* book = GetGameData()->getBookData();
  for (int k = 0; k < kPerRow; ++k) {
    auto* head = dynamic_cast<BookHeadView*>(cell->getChildByTag(k));
    if (!head) continue;
    // The x positions run from 48 in steps of 144 to 768, so the sixth step ends at 912 and leaves
    // 48 free of the 960 width. The last row is lifted by 20 to put its extra height below the
    // heads.
    head->setPosition(Vec2(kHeadX + kHeadStep * k, last ? 20 : 0));
    const int index = row * kPerRow + k;
    // The last row may be partly filled: with 14 entries, row 2 covers indexes 12 to 17, and those
    // from 14 on are hidden and disabled, which makes headAt refuse them.
    if (row < 0 || index >= static_cast<int>(entries().size())) {
      head->setEnabled(false);
      head->setVisible(false);
      continue;
    }
    CardInfoDat* entry = entries()[index];
    // Needed for a recycled cell, whose heads may have been hidden when it served a partly filled
    // row.
    head->setEnabled(true);
    head->setVisible(true);
    // The status is looked up by getDirId() and the pictures by getCardType(); the two ids are not
    // interchangeable.
    head->loadCard(entry->getCardType(), book->getStatusByBookId(entry->getDirId()));
  }
  return cell;
}

BookHeadView* BookLayer::headAt(TableViewCell* cell, const Vec2& point) const {
  if (!cell) return nullptr;
  const int row = GridTableView::listRowOfCell(static_cast<int>(cell->getIdx()), rows());
  if (row < 0) return nullptr;
  // The first row's extra height sits above its heads, the last row's below.
  if (row == 0 && point.y > kRowHeight) return nullptr;
  if (row == rows() - 1 && point.y < 20) return nullptr;
  // Right of 48 + 144 * 6 = 912 there are no heads.
  if (point.x > kHeadX + kHeadStep * kPerRow) return nullptr;
  const int slot = GridTableView::slotAt(point.x, kHeadX, kHeadStep, kHeadStep, kPerRow);
  if (slot < 0) return nullptr;
  auto* head = dynamic_cast<BookHeadView*>(cell->getChildByTag(slot));
  if (!head || !head->isEnabled() || !head->isVisible()) return nullptr;
  return head;
}

void BookLayer::tableCellTouched(TableView*, TableViewCell* cell) {
  BookHeadView* head = headAt(cell, m_table->lastTouchIn(cell));
  // Status 0 is a card not met yet, so its tap is ignored without a sound.
  if (!head || head->getCardStatus() == 0) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene::getInstance()->showCardDetail(head->getCardType(), kCardDetailPlain);
}

void BookLayer::onReturnBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene* scene = GameScene::getInstance();
  // With no earlier state to go back to, the town is the fallback.
  if (!scene->goToLastGameState()) scene->setNextState(kGameStateTown, 0);
}
