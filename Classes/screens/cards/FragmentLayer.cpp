/*
 * Shows the inventory in three tabs and turns fragments into the cards or items they make. refresh
 * is the one place that draws: it rebuilds m_fragIds from the config and the bag, then reloads
 * whichever of the two tables the current tab uses, and server replies and tab changes all end
 * there. The table callbacks translate a cell into a list row, and cell tag, tile tag and column
 * together give the index into the list. A merge runs from touchFragCell through tryExchangeItem
 * and the cost dialog to onMergeConfirm, and its reply comes back to onReceiveMerge;
 * m_pendingMergeId and then m_sentMergeId carry the fragment across those steps. The tutorial hint
 * hangs its pictures on an overlay outside this layer, so this class has to take them down itself.
 */
#include "screens/cards/FragmentLayer.h"

#include <algorithm>

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/model/BagData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"
#include "screens/cards/FragmentSingleView.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/ItemGridView.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/cards/SendOnce.h"
#include "screens/cards/WidgetText.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;

namespace {

const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
// Compared with the reply's logic error code in onReceiveMerge: this one gives the timeout
// message, the next one the coin pop-up. A failure with another code shows nothing.
constexpr int kClientTimeoutCode = -9999;
constexpr int kCoinShortCode = 4001;
constexpr int kItemTableTag = 1;
constexpr int kFragTableTag = 2;

// Row counts, cell filling, touches and the tutorial all index this same list, so a position means
// the same item in each of them.
const std::vector<ItemInfoDat*>& items() { return GetItemInfoConfig()->getSortedItems(); }

// The bag needs the item type as well as the id, and the type comes from the config row; an id
// without a row counts as none held.
int heldOf(int fragmentId) {
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(fragmentId);
  return row ? GetGameData()->getBagData()->getFragNumById(fragmentId, row->getItemType()) : 0;
}

// A fragment that can be merged now: a row that makes something from a
// positive count, and enough fragments (with pieces) held.
bool canMerge(int fragmentId) {
  // True also guarantees that the config row exists, which is why tryExchangeItem and
  // onMergeConfirm use the row without a null check after calling this.
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(fragmentId);
  if (!row || !row->isFrag() || row->getSynthesisNum() <= 0 || row->getSynthesisId() <= 0) return false;
  return GetGameData()->getBagData()->getFragExchangeStatus(fragmentId) != kFragExchangeNotEnough;
}

// One hint picture tied to the tile of an item. x and y are an offset in the tile's own space, and
// z is the picture's order on the overlay.
struct Teaching {
  int item;
  const char* picture;
  float x, y;
  int z;
};
// An item may have several entries, and addTutorialUI puts up each one that matches: item 1020
// gets four pictures, 1030 five and 1040 two. The entries at 101 draw over the frames at 100.
const Teaching kTeaching[] = {
    {1020, "UI/tutorial_960/teachingitemframe.png", -16, 4, 100},
    {1020, "UI/tutorial_960/teachingitemx5.png", 40, 100, 100},
    {1020, "UI/tutorial_960/teachingitemcompose.png", 115, 126, 101},
    {1020, "UI/tutorial_960/teachingitemarrow.png", 95, 96, 101},
    {1030, "UI/tutorial_960/teachingitemframe.png", -16, 4, 100},
    {1030, "UI/tutorial_960/teachingitemx5.png", 40, 30, 100},
    {1030, "UI/tutorial_960/teachingitemcompose.png", 115, 60, 101},
    {1030, "UI/tutorial_960/teachingitemx1.png", 40, 100, 100},
    {1030, "UI/tutorial_960/teachingitemarrow.png", 93, 25, 101},
    {1040, "UI/tutorial_960/teachingitemframe.png", -16, 4, 100},
    {1040, "UI/tutorial_960/teachingitemx1.png", 40, 30, 100},
};

}  // namespace

// Each merge route has its own sender, so a reply on one route is not taken for the other's;
// isMergeInFlight joins the two.
FragmentLayer::FragmentLayer()
    : m_cardMerge(std::make_unique<SendOnce>(kCardMergeRoute)), m_itemMerge(std::make_unique<SendOnce>(kItemMergeRoute)) {}

// Gives back the references held on the hint pictures if onExit has not done so already; after
// onExit the list is empty and this does nothing.
FragmentLayer::~FragmentLayer() { removeTutorialUI(); }

// Fails when the layout, a tab button, the container or a table is missing, because refresh uses
// these without checking. The back button, the badge animation and the help button are left out
// when their widgets are absent.
bool FragmentLayer::init() {
  if (!BaseLayer::init() || !loadLayout("FragmentView")) return false;
  getTouchGroup()->setTouchPriority(kTouchPriority);
  if (ui::Widget* back = getWidgetByName("return_btn")) {
    back->addTouchEventListener(this, ui::toucheventselector(&FragmentLayer::onReturnTouched));
  }
  // Indexed by tab number, so the order must agree with refresh: tab 0 lists every item whatever
  // its key says, 1 the card fragments and 2 the item fragments.
  const char* tabKeys[kTabs] = {"FragTag_WholeCard", "FragTag_Card", "FragTag_Item"};
  for (int i = 0; i < kTabs; ++i) {
    m_tabButtons[i] = getWidget<ui::Button>(StringUtil::stringWithFormat("tag_button%d", i));
    m_tabLabels[i] = getWidgetByName(StringUtil::stringWithFormat("tag_label%d", i));
    if (!m_tabButtons[i]) return false;
    // The tag is the tab number that onTabTouched reads back.
    m_tabButtons[i]->setTag(i);
    m_tabButtons[i]->addTouchEventListener(this, ui::toucheventselector(&FragmentLayer::onTabTouched));
    WidgetText::set(m_tabLabels[i], loc(tabKeys[i]));
  }
  // Taken before refresh moves a button. The first button's height serves for all the tabs, which
  // are placed relative to it from then on.
  m_tabBaseY = m_tabButtons[0]->getPositionY();
  for (int i = 0; i < 2; ++i) {
    m_badges[i] = getWidgetByName(StringUtil::stringWithFormat("notice_img%d", i));
    m_badgeLabels[i] = getWidget<ui::LabelBMFont>(StringUtil::stringWithFormat("notice_label%d", i));
    if (m_badges[i]) m_badges[i]->runAction(UIUtil::getRedPointNoticeAction());
  }
  m_myValue = getWidgetByName("my_value");
  if (auto* value = dynamic_cast<ui::Label*>(m_myValue)) {
    UIUtil::setUILabelBasicAttr(value, "Arial Black.ttf", 22, UIUtil::getColorByType(kColorTypeGold));
  }
  if (ui::Widget* frag = getWidgetByName("frag_image")) {
    ui::Button* info = ui::Button::create();
    info->loadTextures("UI/map_960/button_information.png", "", "");
    info->setName("frag_help_btn");
    // Hung from its lower left at the icon's lower right corner, so it sits
    // beside the counter's icon instead of over it.
    info->setAnchorPoint(Vec2(0, 0));
    info->setPosition(Vec2(frag->getSize().width, 0));
    info->setTouchEnabled(true);
    info->addTouchEventListener(this, ui::toucheventselector(&FragmentLayer::onHelpTouched));
    frag->addChild(info);
  }
  m_container = getWidgetByName("tableview_container");
  if (!m_container) return false;
  // Both tables fill the same container and refresh shows one at a time. The pointers are not
  // released here; the tables live as children of the container.
  m_itemTable = GridTableView::create(this, m_container->getSize());
  m_fragTable = GridTableView::create(this, m_container->getSize());
  if (!m_itemTable || !m_fragTable) return false;
  for (GridTableView* table : {m_itemTable, m_fragTable}) {
    table->setDirection(ScrollViewDirection::Vertical);
    table->setDelegate(this);
    table->setTouchPriority(getTouchGroup()->getTouchPriority());
    m_container->addChild(table);
  }
  m_itemTable->setTag(kItemTableTag);
  m_fragTable->setTag(kFragTableTag);
  return true;
}

// Both merge routes share one handler. The bag reply has its own because it also rechecks the
// tutorial, while a plain item change redraws without looking at what was sent.
void FragmentLayer::addNotificationListener() {
  NotificationCenter* c = NotificationCenter::getInstance();
  c->addObserver(this, callfuncO(&FragmentLayer::onReceiveRedraw), "gamelogic.itemHandler.getFragments");
  c->addObserver(this, callfuncO(&FragmentLayer::onReceiveMerge), kItemMergeRoute);
  c->addObserver(this, callfuncO(&FragmentLayer::onReceiveMerge), kCardMergeRoute);
  c->addObserver(this, callfuncO(&FragmentLayer::onReceiveRedraw), "gamelogic.enterHandler.enterServer");
  c->addObserver(this, [this](Ref*) { checkTutorial(); }, HubTutorial::kNextStepNotification);
  c->addObserver(this, callfuncO(&FragmentLayer::onReceiveBagInfo), "gamelogic.itemHandler.getBagInfo");
  c->addObserver(this, callfuncO(&FragmentLayer::onReceiveItemCompose), "gamelogic.itemHandler.compositeItem");
  c->addObserver(this, [this](Ref*) { refresh(); }, "onItemChange");
}

// Draws at once from the data already held, and the replies to the two requests redraw later. The
// tutorial check follows refresh because the hint looks for its tiles in the item table's cells.
void FragmentLayer::onEnter() {
  BaseLayer::onEnter();
  NetManager::getInstance()->requestFragmentList();
  NetManager::getInstance()->requestBagInfo();
  refresh();
  GameScene::getInstance()->setLastGameState(kGameStateFragment, 0);
  checkTutorial();
}

// The hint pictures are children of the scene's tutorial overlay, not of this layer, so they would
// stay on screen after it left.
void FragmentLayer::onExit() {
  removeTutorialUI();
  BaseLayer::onExit();
}

// ---------------------------------------------------------------------------
// Redraw

bool FragmentLayer::sorterCardFrag(int a, int b) {
  // The exchange status decides first, lower values in front, then more stars, more held and the
  // lower directory id. With equal status, the fragment of a five-star card comes before that of a
  // four-star one even if fewer are held. A fragment without a card counts as zero stars.
  BagData* bag = GetGameData()->getBagData();
  const int sa = bag->getFragExchangeStatus(a), sb = bag->getFragExchangeStatus(b);
  if (sa != sb) return sa < sb;
  ItemInfoDat* ra = GetItemInfoConfig()->getDatByID(a);
  ItemInfoDat* rb = GetItemInfoConfig()->getDatByID(b);
  CardInfoDat* ca = ra ? GetCardInfoConfig()->getDatByID(ra->getSynthesisId()) : nullptr;
  CardInfoDat* cb = rb ? GetCardInfoConfig()->getDatByID(rb->getSynthesisId()) : nullptr;
  const int stA = ca ? ca->getStars() : 0, stB = cb ? cb->getStars() : 0;
  if (stA != stB) return stA > stB;
  const int ha = heldOf(a), hb = heldOf(b);
  if (ha != hb) return ha > hb;
  return (ca ? ca->getDirId() : 0) < (cb ? cb->getDirId() : 0);
}

// Status outranks quantity: a fragment with the lower status value and 5 held comes before one
// with a higher value and 50 held.
bool FragmentLayer::sorterItemFrag(int a, int b) {
  BagData* bag = GetGameData()->getBagData();
  const int sa = bag->getFragExchangeStatus(a), sb = bag->getFragExchangeStatus(b);
  if (sa != sb) return sa < sb;
  return heldOf(a) > heldOf(b);
}

// Rebuilds everything shown from the config and the bag, so it can be called at any time after
// init. m_fragIds must be ready before reloadData, since the cells read it by index.
void FragmentLayer::refresh() {
  for (int i = 0; i < kTabs; ++i) {
    const bool on = i == m_tab;
    m_tabButtons[i]->loadTextures(on ? "UI/cardset_960/mycard_kinda_bg1.png" : "UI/cardset_960/mycard_kinda_bg2.png",
                                  "", "");
    // The selected tab sits 10 lower. Working from the stored base height keeps repeated refreshes
    // from moving it further each time.
    m_tabButtons[i]->setPositionY(m_tabBaseY - (on ? 10 : 0));
    if (auto* label = dynamic_cast<ui::LabelBMFont*>(m_tabLabels[i])) {
      label->setFntFile(on ? "UI/font/pageviewselect.fnt" : "UI/font/pageviewnormal.fnt");
      // The grey of the normal font would vanish on the grey tab plate.
      label->setColor(on ? Color3B::WHITE : Color3B(120, 80, 40));
    }
  }
  // Stays empty on tab 0, where the item table reads items() directly.
  m_fragIds.clear();
  if (m_tab != 0) {
    const auto& rows = m_tab == 1 ? GetItemInfoConfig()->getSortedCardFrags() : GetItemInfoConfig()->getSortedItemFrags();
    for (ItemInfoDat* row : rows) {
      if (row && row->isFrag()) m_fragIds.push_back(row->getItemId());
    }
    std::sort(m_fragIds.begin(), m_fragIds.end(), m_tab == 1 ? &FragmentLayer::sorterCardFrag : &FragmentLayer::sorterItemFrag);
  }
  // The tables overlap, so the hidden one has its touches switched off along with its drawing.
  const bool itemsShown = m_tab == 0;
  m_itemTable->setVisible(itemsShown);
  m_itemTable->setTouchEnabled(itemsShown);
  m_fragTable->setVisible(!itemsShown);
  m_fragTable->setTouchEnabled(!itemsShown);
  (itemsShown ? m_itemTable : m_fragTable)->reloadData();
  GameData* data = GetGameData();
  WidgetText::set(m_myValue, StringUtil::stringWithFormat("%d", data->getPlayerData()->getUniFrag()));
  // Badge numbers run one behind the tabs: badge 0 counts complete card fragments (tab 1) and
  // badge 1 complete item fragments (tab 2).
  UIUtil::refreshRedPointNotice(m_badges[0], m_badgeLabels[0], data->getBagData()->getCardCompleteFragNum());
  UIUtil::refreshRedPointNotice(m_badges[1], m_badgeLabels[1], data->getBagData()->getItemCompleteFragNum());
}

// Out-of-range numbers and the current tab are ignored, so redrawing the tab already shown takes a
// call to refresh.
void FragmentLayer::selectTab(int tab) {
  if (tab < 0 || tab >= kTabs || tab == m_tab) return;
  m_tab = tab;
  refresh();
}

// ---------------------------------------------------------------------------
// Tables

int FragmentLayer::itemRows() const { return GridTableView::rowCount(static_cast<int>(items().size()), kItemColumns); }
int FragmentLayer::fragRows() const { return GridTableView::rowCount(static_cast<int>(m_fragIds.size()), kFragColumns); }

unsigned int FragmentLayer::numberOfCellsInTableView(TableView* table) {
  return static_cast<unsigned int>(table == m_itemTable ? itemRows() : fragRows());
}

// Heights include the margins at the ends of the list, so the positions set in the fill methods
// and the limits in touchItemCell must change together with these.
Size FragmentLayer::tableCellSizeForIndex(TableView* table, unsigned int idx) {
  const float width = m_container->getSize().width;
  if (table == m_itemTable) {
    const int rows = itemRows();
    const int row = GridTableView::listRowOfCell(static_cast<int>(idx), rows);
    float h = kItemHeight;
    // Two separate tests, so a lone row gets both margins: 170 + 30 + 30 = 230. With several rows
    // the first and last are 200 high and the others 170.
    if (row == 0) h += kEndMargin;
    if (row == rows - 1) h += kEndMargin;
    return Size(width, h);
  }
  const int rows = fragRows();
  const int row = GridTableView::listRowOfCell(static_cast<int>(idx), rows);
  float h = kFragHeight;
  // Unlike the items, a lone fragment row gets just the top margin: 250 + 10 = 260. With more rows
  // the last one is 250 + 30 = 280.
  if (row == 0) {
    h += kTopMargin;
  } else if (row == rows - 1) {
    h += kEndMargin;
  }
  return Size(width, h);
}

TableViewCell* FragmentLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  // A reused cell still carries the tiles and tag of the row it showed before, so the fill methods
  // set the tag, position and visibility again every time.
  TableViewCell* cell = table->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  if (table == m_itemTable) {
    const int rows = itemRows();
    fillItemCell(cell, GridTableView::listRowOfCell(static_cast<int>(idx), rows), rows);
  } else {
    const int rows = fragRows();
    fillFragCell(cell, GridTableView::listRowOfCell(static_cast<int>(idx), rows), rows);
  }
  return cell;
}

void FragmentLayer::fillItemCell(TableViewCell* cell, int row, int rows) {
  // The tag keeps the list row, not the table's cell index; touchItemCell and addTutorialUI
  // compute the item's position from it.
  cell->setTag(row);
  BagData* bag = GetGameData()->getBagData();
  for (int k = 0; k < kItemColumns; ++k) {
    // Tiles are tagged with their column and made once per cell, then found again by that tag when
    // the cell is reused.
    auto* tile = dynamic_cast<ItemGridView*>(cell->getChildByTag(k));
    if (!tile) {
      tile = ItemGridView::create();
      if (!tile) continue;
      tile->setTag(k);
      cell->addChild(tile);
    }
    // The last row's extra height lies below its tiles, so they move up by the margin. The first
    // row's extra lies above them and needs no shift.
    tile->setPosition(Vec2(kItemLeft + kItemStep * k, row == rows - 1 ? kEndMargin : 0));
    // Row 2, column 3 gives 2 * 6 + 3 = 15. With 14 items that slot is past the end, so its tile
    // is hidden and disabled instead of keeping the contents of an earlier row.
    const size_t at = static_cast<size_t>(row) * kItemColumns + k;
    const bool shown = row >= 0 && at < items().size();
    if (shown) tile->loadItem(items()[at]->getItemId(), bag->getItemNumById(items()[at]->getItemId()));
    tile->setEnabled(shown);
    tile->setVisible(shown);
  }
}

void FragmentLayer::fillFragCell(TableViewCell* cell, int row, int rows) {
  cell->setTag(row);
  for (int k = 0; k < kFragColumns; ++k) {
    auto* tile = dynamic_cast<FragmentSingleView*>(cell->getChildByTag(k));
    if (!tile) {
      tile = FragmentSingleView::create();
      if (!tile) continue;
      tile->setTag(k);
      cell->addChild(tile);
    }
    // A lone row is not raised, because tableCellSizeForIndex gives it no bottom margin.
    const bool raised = row == rows - 1 && row != 0;
    tile->setPosition(Vec2(kFragLeft + kFragStep * k, raised ? kEndMargin : 0));
    const size_t at = static_cast<size_t>(row) * kFragColumns + k;
    const bool shown = row >= 0 && at < m_fragIds.size();
    if (shown) tile->load(m_fragIds[at]);
    tile->setEnabled(shown);
    tile->setVisible(shown);
  }
}

// The table must also be the one belonging to the current tab, so a touch reported for the hidden
// table does nothing. The table reports just the cell, and lastTouchIn supplies the point inside
// it.
void FragmentLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  if (!cell) return;
  if (table == m_itemTable && m_tab == 0) {
    touchItemCell(cell, m_itemTable->lastTouchIn(cell));
  } else if (table == m_fragTable && m_tab != 0) {
    touchFragCell(cell, m_fragTable->lastTouchIn(cell));
  }
}

void FragmentLayer::touchItemCell(TableViewCell* cell, const Vec2& p) {
  const int rows = itemRows();
  const int row = cell->getTag();
  if (row < 0 || row >= rows) return;
  // Upper edge of the tiles within the cell, used to ignore taps on the end margins. In a lone row
  // of height 230 it is 200, so taps above 200 or below 30 are dropped.
  const float top = kItemHeight + (row == rows - 1 ? kEndMargin : 0);
  if (row == 0 && p.y > top) return;
  if (row == rows - 1 && p.y < kEndMargin) return;
  const int col = GridTableView::slotAt(p.x, kItemLeft, kItemStep, kItemStep, kItemColumns);
  if (col < 0) return;
  auto* tile = dynamic_cast<ItemGridView*>(cell->getChildByTag(col));
  const size_t at = static_cast<size_t>(row) * kItemColumns + col;
  // The list is checked again as well as the tile, so the index is within range when the item is
  // read below.
  if (!tile || !tile->isEnabled() || at >= items().size()) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene::getInstance()->showItemDetail(items()[at]->getItemId(), 1, kGameStateFragment, 0);
}

void FragmentLayer::touchFragCell(TableViewCell* cell, const Vec2& p) {
  const int row = cell->getTag();
  if (row < 0 || row >= fragRows()) return;
  // A negative column means the tap hit no slot. The margins need no test here, as the tile's own
  // hit checks decide which part was touched.
  const int col = GridTableView::slotAt(p.x, kFragLeft, kFragStep, kFragStep, kFragColumns);
  if (col < 0) return;
  auto* tile = dynamic_cast<FragmentSingleView*>(cell->getChildByTag(col));
  const size_t at = static_cast<size_t>(row) * kFragColumns + col;
  if (!tile || !tile->isVisible() || at >= m_fragIds.size()) return;
  const int fragmentId = m_fragIds[at];
  // The exchange button is tested before the head, and the return keeps one tap from both opening
  // the merge dialog and showing the details.
  if (tile->isExchangeHit(p)) {
    PopUpAnimationLayer::playButtonSound();
    tryExchangeItem(fragmentId);
    return;
  }
  if (!tile->isHeadHit(p)) return;
  ItemInfoDat* row2 = GetItemInfoConfig()->getDatByID(fragmentId);
  if (!row2) return;
  PopUpAnimationLayer::playButtonSound();
  // The details shown are those of the card or item the fragment makes, not of the fragment
  // itself.
  if (row2->isCardFrag()) {
    GameScene::getInstance()->showCardDetail(row2->getSynthesisId(), 0);
  } else {
    GameScene::getInstance()->showItemDetail(row2->getSynthesisId(), 0, kGameStateFragment, 0);
  }
}

// ---------------------------------------------------------------------------
// Merge

bool FragmentLayer::isMergeInFlight() const { return m_cardMerge->isInFlight() || m_itemMerge->isInFlight(); }

void FragmentLayer::tryExchangeItem(int fragmentId) {
  // Nothing opens while a merge on either route awaits its reply, since m_sentMergeId has room for
  // a single fragment.
  if (!canMerge(fragmentId) || isMergeInFlight()) return;
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(fragmentId);
  const int held = heldOf(fragmentId);
  const int need = row->getSynthesisNum();
  const std::string made = ResourceHelper::getObjName(row->getSynthesisId());
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  // The dialog's callback receives only the button and the dialog, so the fragment waits here for
  // onMergeConfirm. It is set after the dialog exists, so a failed creation leaves no stale id.
  m_pendingMergeId = fragmentId;
  const SEL_PopUpButton confirm = popupselector(&FragmentLayer::onMergeConfirm);
  // Universal pieces cover the shortfall. With 50 needed and 30 held, the text names 30 fragments
  // and the cost is 20 pieces plus the coins; with 80 held, the text names 50 and coins are the
  // whole cost.
  if (held < need) {
    std::string text = DialogText::format("FragMergeDesc", row->getItemName(), held, made);
    dialog->setupCost(text.c_str(), kObjIdPiece, need - held, kObjIdCoin, row->getSynthesisConsume(), this,
                      confirm);
  } else {
    std::string text = DialogText::format("FragMergeDesc", row->getItemName(), need, made);
    dialog->setupCost(text.c_str(), kObjIdCoin, row->getSynthesisConsume(), this, confirm);
  }
  dialog->showInParent(GameScene::getInstance()->getPopUpLayer(), 0);
}

void FragmentLayer::onMergeConfirm(Node* button, CommonPopUpView*) {
  const int fragmentId = m_pendingMergeId;
  // Cleared before the button is looked at, so closing the dialog without OK forgets the fragment
  // too.
  m_pendingMergeId = 0;
  if (!button || button->getTag() != kButtonTagOk) return;
  // The bag may have changed while the dialog was up.
  if (!canMerge(fragmentId)) return;
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(fragmentId);
  NetManager* net = NetManager::getInstance();
  // The sender has to match the request made below, as each one is tied to the route of its own
  // kind of merge.
  SendOnce& once = row->isCardFrag() ? *m_cardMerge : *m_itemMerge;
  const bool card = row->isCardFrag();
  // The id is recorded only when the request really went out; otherwise a later reply would be
  // taken for a merge that was never sent.
  if (once.send([&] { return card ? net->requestCompositeCardFrag(fragmentId) : net->requestCompositeItemFrag(fragmentId); })) {
    m_sentMergeId = fragmentId;
  }
}

void FragmentLayer::onReceiveMerge(Ref* reply) {
  auto* d = dynamic_cast<Dictionary*>(reply);
  NetManager* net = NetManager::getInstance();
  // Only the merge this screen sent shows a result here; the synthesis
  // dialog answers its own.
  const int sent = m_sentMergeId;
  // Cleared before the result is examined, so a failed merge does not leave its id behind for the
  // next reply.
  m_sentMergeId = 0;
  if (!net->isMsgSuccess(d)) {
    if (sent == 0) return;
    const int code = net->getLogicErrorCode(d);
    if (code == kCoinShortCode) GameScene::getInstance()->showCoinNotEnoughPopUp();
    if (code == kClientTimeoutCode) GameScene::getInstance()->showMsg(loc("NETWORK_MSG_TIMEOUT"));
    return;
  }
  // A successful merge redraws even when it was started elsewhere, because the bag's counts matter
  // to this screen either way. Only the result display below is limited to its own merges.
  refresh();
  if (sent == 0) return;
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(sent);
  // If the config row is missing, the product is 0.
  const int made = row ? row->getSynthesisId() : 0;
  if (ResourceHelper::isCard(made)) {
    GameScene* scene = GameScene::getInstance();
    if (auto* gained = dynamic_cast<QuestGainCardPopUp*>(scene->popupByType(kPopUpQuestGainCard))) {
      gained->showInParent(scene->getPopUpLayer(), 0);
      gained->loadCardType(made, 1);
    }
  } else {
    GameScene::getInstance()->showMsg(loc("FragExchangeSuccess"));
  }
}

// A failed reply is ignored and the screen keeps what it last drew.
void FragmentLayer::onReceiveRedraw(Ref* reply) {
  if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) refresh();
}

void FragmentLayer::onReceiveBagInfo(Ref* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) return;
  refresh();
  // The hint is placed on tiles, so it is checked again once refresh has reloaded them with the
  // new bag contents.
  checkTutorial();
}

// There is no test for who sent the request, unlike in onReceiveMerge: each successful reply on
// this route shows the message.
void FragmentLayer::onReceiveItemCompose(Ref* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) return;
  refresh();
  GameScene::getInstance()->showMsg(loc("ITEM_MERGE_SUCCESS"));
}

// ---------------------------------------------------------------------------
// Buttons

void FragmentLayer::onReturnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene* scene = GameScene::getInstance();
  // This screen remembers itself for what it opens, so going back finds
  // itself remembered and goes to the town; the call still forgets it, or
  // the next screen's return would lead here again.
  if (!scene->goToLastGameState()) scene->setNextState(kGameStateTown, 0);
}

void FragmentLayer::onTabTouched(Ref* sender, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  auto* button = dynamic_cast<Node*>(sender);
  // Checked before the sound, so tapping the tab already open stays silent.
  if (!button || button->getTag() == m_tab) return;
  PopUpAnimationLayer::playButtonSound();
  selectTab(button->getTag());
}

void FragmentLayer::onHelpTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene::getInstance()->showCommonPopUp(loc("FragHelp"), loc("Common_MsgTitle"), kAlertModeOk, nullptr, nullptr,
                                            true);
}

// ---------------------------------------------------------------------------
// Item-merge tutorial

void FragmentLayer::checkTutorial() {
  // The hint goes from idle to 122 (show), 123 (wait), 124 (finish) and back to idle. This method
  // sets 122 and idle but not 123 or 124; it acts on whatever step it finds when a notification or
  // reply calls it.
  TutorialData* tutorial = GetGameData()->getTutorialData();
  const int sub = HubTutorial::subStep();
  const bool branchDone = tutorial->isBranchComplete(kItemMergeBranch);
  // Once the branch's completion is sent, a redraw before its reply does
  // not start the hint again.
  if (sub == 122 || (sub == HubTutorial::kSubStepIdle && !branchDone && !m_branchSent)) {
    // Finding 122 already set is normal, for instance when the bag reply arrives after onEnter.
    // The hint is then built again, and addTutorialUI removes the old pictures first so none are
    // doubled.
    HubTutorial::setSubStep(122);
    HubTutorial::text("NewPlayer_Dialogue32");
    addTutorialUI();
  } else if (sub == 123) {
    // waiting for the player's tap on the overlay
  } else if (sub == 124) {
    removeTutorialUI();
    HubTutorial::setSubStep(HubTutorial::kSubStepIdle);
    HubTutorial::deactivate();
    // Set only if the request went out. If it did not, the flag stays false and the next check at
    // the idle step starts the hint again.
    m_branchSent = NetManager::getInstance()->requestTutorialBranchComplete(kItemMergeBranch) > 0;
  } else {
    // Reached at idle once the branch is complete or its completion has been sent, and at steps
    // that belong to other parts of the tutorial.
    HubTutorial::deactivate();
  }
}

void FragmentLayer::addTutorialUI() {
  removeTutorialUI();
  Node* overlay = GameScene::getInstance()->getTutorialLayer();
  // The pictures attach to item tiles, which are shown on tab 0 alone.
  if (!overlay || m_tab != 0) return;
  for (unsigned int idx = 0; idx < numberOfCellsInTableView(m_itemTable); ++idx) {
    // Rows without a cell at the moment are skipped, so an item scrolled out of the table may get
    // no pictures.
    TableViewCell* cell = m_itemTable->cellAtIndex(idx);
    if (!cell) continue;
    for (int k = 0; k < kItemColumns; ++k) {
      auto* tile = dynamic_cast<ItemGridView*>(cell->getChildByTag(k));
      if (!tile || !tile->isVisible()) continue;
      // The cell's tag is its list row, set by fillItemCell: tag 1 and column 2 give item 1 * 6 +
      // 2 = 8.
      const size_t at = static_cast<size_t>(cell->getTag()) * kItemColumns + k;
      if (at >= items().size()) continue;
      const int item = items()[at]->getItemId();
      for (const Teaching& t : kTeaching) {
        if (t.item != item) continue;
        Sprite* picture = Sprite::create(t.picture);
        if (!picture) continue;
        // The offsets place each picture's lower-left corner: the frame
        // (-16, 4) then surrounds the tile.
        picture->setAnchorPoint(Vec2(0, 0));
        // Tile and overlay have different parents, so the offset goes through world space. The
        // position is worked out once, and the picture does not follow the table if it scrolls.
        const Vec2 world = tile->convertToWorldSpace(Vec2(t.x, t.y));
        picture->setPosition(overlay->convertToNodeSpace(world));
        // m_teaching holds its own reference, so its pointers stay valid even if the overlay drops
        // its children first; removeTutorialUI releases it.
        picture->retain();
        overlay->addChild(picture, t.z);
        m_teaching.push_back(picture);
      }
    }
  }
}

void FragmentLayer::removeTutorialUI() {
  // Detaching comes before the release because the release may destroy the picture.
  for (Node* n : m_teaching) {
    n->removeFromParentAndCleanup(true);
    n->release();
  }
  // Emptying the list makes a second call harmless, which matters since onExit, the destructor,
  // addTutorialUI and checkTutorial all call this.
  m_teaching.clear();
}
