/*
 * Fills a vertical table with rows of item tiles and turns a tap back into the item under it. The
 * table view pulls its content through the data source methods, and refresh makes it do so again
 * on entry and after a successful bag or merge reply. Cell indices run opposite to item rows, so a
 * cell carries its item row as its tag for tableCellTouched. The item list is read from the config
 * at each use, so drawing and touch handling rely on its order staying the same.
 */
#include "screens/hub/ItemLayer.h"

#include <vector>

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/model/BagData.h"
#include "data/model/GameData.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/TableViewCell.h"
#include "engine/Touch.h"
#include "engine/ui/Label.h"
#include "network/NetManager.h"
#include "screens/cards/ItemGridView.h"
#include "screens/cards/ItemPopUpView.h"

using namespace engine;

namespace {
const std::vector<ItemInfoDat*>& listed() { return GetItemInfoConfig()->getSortedItems(); }
}  // namespace

bool ItemLayer::init() {
  if (!BaseLayer::init() || !loadLayout("ItemView")) return false;
  getTouchGroup()->setTouchPriority(kTouchPriority);
  m_root = getTouchGroup()->getRootWidget();
  if (auto* title = getWidget<ui::Label>("title_label")) {
    UIUtil::setupTitleLabel(title, 30);
    title->setText(LocalizationUtil::getInstance()->getDataByKey("Item_Title"));
  }
  if (ui::Widget* back = getWidgetByName("item_return_btn")) {
    back->addTouchEventListener(this, ui::toucheventselector(&ItemLayer::onReturnBtnTouched));
  }
  m_panel = getWidgetByName("tableview_panel");
  // Later methods use m_panel and m_table without a test, so init has to fail here.
  if (!m_panel) return false;
  m_table = TableView::create(this, m_panel->getSize());
  m_table->setDirection(ScrollViewDirection::Vertical);
  m_table->setDelegate(this);
  // Taken relative to the group, which gives -69, so the table and the group do not share a
  // priority.
  m_table->setTouchPriority(getTouchGroup()->getTouchPriority() + 1);
  m_panel->addChild(m_table);
  return true;
}

void ItemLayer::addNotificationListener() {
  NotificationCenter* center = NotificationCenter::getInstance();
  center->addObserver(this, callfuncO(&ItemLayer::onReceiveItemList), kBagInfoRoute);
  center->addObserver(this, callfuncO(&ItemLayer::onReceiveItemMerge), kMergeRoute);
}

void ItemLayer::onEnter() {
  BaseLayer::onEnter();
  // Shows the counts already held; the bag reply draws them again.
  refresh();
  NetManager::getInstance()->requestBagInfo();
}

void ItemLayer::refresh() { m_table->reloadData(); }

// Rounds up: 12 items make 2 rows, 13 make 3, and an empty list makes 0.
int ItemLayer::getRowNum() const {
  int n = static_cast<int>(listed().size());
  return n / kColumns + (n % kColumns ? 1 : 0);
}

int ItemLayer::columnAt(float x) {
  // The tiles span x from 20 up to 938. Testing first matters on the left: x = 10 would give
  // -0.07, which the cast turns into column 0.
  if (x < kLeft || x >= kLeft + kColumns * kTileWidth) return -1;
  return static_cast<int>((x - kLeft) / kTileWidth);
}

unsigned int ItemLayer::numberOfCellsInTableView(TableView*) { return static_cast<unsigned int>(getRowNum()); }

Size ItemLayer::tableCellSizeForIndex(TableView*, unsigned int idx) {
  int rows = getRowNum();
  // With 3 rows, cell 0 holds item row 2 and cell 2 holds item row 0.
  int row = rows - 1 - static_cast<int>(idx);
  float h = kTileHeight;
  // The first and last rows are 200 high instead of 170; a single row is both and still gets the
  // margin once.
  if (row == 0 || row == rows - 1) h += kEndMargin;
  return Size(m_panel->getSize().width, h);
}

TableViewCell* ItemLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  int rows = getRowNum();
  int row = rows - 1 - static_cast<int>(idx);
  cell->setTag(row);
  const std::vector<ItemInfoDat*>& items = listed();
  BagData* bag = GetGameData()->getBagData();
  for (int k = 0; k < kColumns; ++k) {
    // A reused cell already has its tiles, found by column tag, so both branches below must set
    // the enabled and visible state anew.
    auto* tile = dynamic_cast<ItemGridView*>(cell->getChildByTag(k));
    if (!tile) {
      tile = ItemGridView::create();
      if (!tile) continue;
      tile->setTag(k);
      cell->addChild(tile);
    }
    // The last row keeps its margin below the tiles, the first row above them. The position is set
    // every time because a reused cell may have held another row.
    tile->setPosition(Vec2(kLeft + kTileWidth * k, row == rows - 1 ? kEndMargin : 0));
    size_t at = static_cast<size_t>(row * kColumns + k);
    if (at < items.size()) {
      int itemId = items[at]->getItemId();
      tile->loadItem(itemId, bag->getItemNumById(itemId));
      tile->setEnabled(true);
      tile->setVisible(true);
    } else {
      // Disabled as well as hidden, since tableCellTouched checks isEnabled before it opens an
      // item.
      tile->setEnabled(false);
      tile->setVisible(false);
    }
  }
  return cell;
}

void ItemLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  Touch* touch = table->getTouch();
  if (!touch) return;
  Vec2 p = cell->convertToNodeSpace(touch->getLocation());
  int rows = getRowNum();
  int row = cell->getTag();
  // Drops taps in the margin above the first row. In a single row the tiles sit from 30 to 200, so
  // the limit rises by the margin.
  if (row == 0 && p.y > kTileHeight + (rows == 1 ? kEndMargin : 0)) return;
  if (row == rows - 1 && p.y < kEndMargin) return;
  int col = columnAt(p.x);
  if (col < 0) return;
  auto* tile = dynamic_cast<ItemGridView*>(cell->getChildByTag(col));
  if (!tile || !tile->isEnabled()) return;
  size_t at = static_cast<size_t>(row * kColumns + col);
  // Guards against a list that has become shorter since the cell was drawn.
  if (at >= listed().size()) return;
  PopUpAnimationLayer::playButtonSound();
  tile->onGridTouched();
  m_selectedItemId = listed()[at]->getItemId();
  GameScene::getInstance()->showItemDetail(m_selectedItemId, kItemPopUpInItemLayer, kGameStateItem, 0);
}

void ItemLayer::onReturnBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene* scene = GameScene::getInstance();
  if (!scene->goToLastGameState()) scene->setNextState(kGameStateTown, 0);
}

void ItemLayer::onReceiveItemList(Ref* reply) {
  if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) refresh();
}

void ItemLayer::onReceiveItemMerge(Ref* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) return;
  refresh();
  GameScene::getInstance()->showMsg(LocalizationUtil::getInstance()->getDataByKey("ITEM_MERGE_SUCCESS"));
}
