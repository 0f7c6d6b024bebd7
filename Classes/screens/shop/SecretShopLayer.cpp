/*
 * Shows one item shop at a time and runs its buy and refresh requests. m_type picks the look, the
 * data and the replies that count, so setType belongs before onEnter, which requests that shop and
 * draws what GameData already holds. Replies arrive as notifications, pass through
 * onRequestAnswered and on success end in refresh, which rebuilds m_goods and reloads the table. A
 * tap on a tile's button leads from tableCellTouched to askToBuy and, once confirmed, to
 * onBuyConfirm, which checks the goods again before sending. m_pending and m_buyConfirm link those
 * steps.
 */
#include "screens/shop/SecretShopLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/SettingCache.h"
#include "app/UIUtil.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/DialogText.h"
#include "app/widgets/MoneyView.h"
#include "app/widgets/TableCellView.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/config/OpenSystemConfig.h"
#include "data/config/OpenSystemDat.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/ShopData.h"
#include "data/model/ShopItem.h"
#include "data/model/Shops.h"
#include "engine/Array.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "network/NetManager.h"
#include "network/ReplyFields.h"
#include "screens/cards/ItemPopUpView.h"
#include "screens/shop/SecretShopItemView.h"
#include "screens/shop/ShopRequests.h"
#include "screens/shop/ShopText.h"

using namespace engine;
using shoptext::loc;

namespace {

constexpr int kClientTimeoutCode = -9999;
constexpr int kCoinShortCode = 4001;
constexpr int kSecretShopNovelty = 4;
constexpr float kCellWidth = 640;
constexpr float kCellHeight = 150;
// Points between the refresh cost's icon and the texts either side.
constexpr float kCostGap = 6;

struct ShopLook {
  const char* title;
  const char* role;  // under "card/big/"; empty: none
  float roleOffset;
  int currency;
  int returnState;
};

// Indexed by type - 1; setType refuses any other type first.
const ShopLook kLooks[SecretShopLayer::kMaxType] = {
    {"UI/title_img/text_secretshop.png", "mag1101.png", 0, 0, kGameStateTown},
    {"UI/title_img/text_gemmart.png", "", 0, 0, kGameStateTown},
    {"UI/title_img/text_pvpshop.png", "arc1102.png", -70, 5, kGameStatePvp},
    {"UI/title_img/text_towershop.png", "pri1102.png", -75, 6, kGameStateInfinity},
    {"UI/title_img/text_darkdoorshop.png", "", 0, 0, kGameStateTown},
    {"UI/title_img/text_guildshop.png", "", 0, 0, kGameStateTown},
};

GameScene* scene() { return GameScene::getInstance(); }
NetManager* net() { return NetManager::getInstance(); }
// No range check here: m_type starts at 1 and setType refuses values outside 1 to 6, which keeps
// the index within 0 to 5.
const ShopLook& look(int type) { return kLooks[type - 1]; }

}  // namespace

// Created here and not in init, so refresh, the table callbacks and the destructor can use m_goods
// without a null test, even when init fails early.
SecretShopLayer::SecretShopLayer() {
  m_goods = Array::createWithCapacity(6);
  m_goods->retain();
}

SecretShopLayer::~SecretShopLayer() {
  m_goods->release();
  if (m_pending) m_pending->release();
  if (m_buyConfirm) m_buyConfirm->release();
}

bool SecretShopLayer::init() {
  if (!BaseLayer::init() || !loadLayout("SecretShopView")) return false;
  if (auto* exit = getWidget<ui::Button>("exit_btn")) {
    exit->setTouchEnabled(true);
    exit->addTouchEventListener(this, ui::toucheventselector(&SecretShopLayer::onExitTouched));
  }
  m_refreshBtn = getWidget<ui::Button>("refresh_btn");
  if (m_refreshBtn) {
    UIUtil::setUIButtonBasicAttr(m_refreshBtn, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    m_refreshBtn->setTouchEnabled(true);
    m_refreshBtn->addTouchEventListener(this, ui::toucheventselector(&SecretShopLayer::onRefreshTouched));
  }
  if (ui::Widget* box = getWidgetByName("table_container")) {
    m_table = placeTable(TableView::create(this, box->getSize()), box, this, ScrollViewDirection::Vertical,
                         getTouchGroup()->getTouchPriority());
  }
  for (auto [name, view] : {std::pair{"money", &m_money}, std::pair{"gem", &m_gem}}) {
    ui::Widget* box = getWidgetByName(name);
    MoneyView* counter = MoneyView::create();
    if (!box || !counter) continue;
    counter->setType(std::string(name) == "gem" ? 1 : 0, false);
    counter->setBackgroundType(2);
    box->addChild(counter);
    *view = counter;
  }
  m_titleImg = getWidget<ui::ImageView>("title_img");
  m_fg = getWidget<ui::ImageView>("fg");
  if (m_fg) m_fgX = m_fg->getPositionX();
  if (auto* title = getWidget<ui::Label>("timer_title")) {
    UIUtil::setUILabelBasicAttr(title, "Arial Black.ttf", 24, Color3B(255, 255, 255));
    title->setText(loc("SecretShopAutoRefresh"));
  }
  m_timerValue = getWidget<ui::Label>("timer_value");
  m_costTitle = getWidget<ui::Label>("cost_title");
  if (m_costTitle) m_costTitle->setText(loc("SecretShopRefreshCost"));
  m_costImg = getWidget<ui::ImageView>("cost_img");
  m_costValue = getWidget<ui::Label>("cost_value");
  UIUtil::setUILabelBasicAttr(m_costValue, "Arial Black.ttf", 24, Color3B(255, 255, 255));
  m_freeNum = getWidget<ui::Label>("free_num");
  UIUtil::setUILabelBasicAttr(m_freeNum, "Arial Black.ttf", 24, Color3B(255, 255, 255));
  UIUtil::setUILabelBoldStroke(m_freeNum, Color3B(0, 0, 0), 2, 1);
  if (auto* label = getWidget<ui::Label>("refresh_label")) label->setText(loc("SecretShopRefresh"));
  setType(1);
  return m_table && m_timerValue && m_costTitle && m_costImg && m_costValue && m_freeNum;
}

// Changes only the look and m_type. It sends no request and does not call refresh, so a caller
// that switches a screen already shown has to do both.
bool SecretShopLayer::setType(int type) {
  if (type < kMinType || type > kMaxType) return false;
  m_type = type;
  const ShopLook& l = look(type);
  if (m_titleImg) m_titleImg->loadTexture(l.title);
  if (m_fg) {
    // Types without a role picture show none.
    m_fg->setVisible(l.role[0] != '\0');
    if (l.role[0] != '\0') m_fg->loadTexture(std::string("card/big/") + l.role);
    if (Sprite* picture = m_fg->getSprite()) picture->setFlipX(true);
    // Measured from the template x, so switching types does not add up: with m_fgX at 200, type 3
    // stands at 130 and type 4 then at 125, not at 55.
    m_fg->setPositionX(m_fgX + l.roleOffset);
  }
  if (m_money) m_money->setType(l.currency, false);
  return true;
}

ShopData* SecretShopLayer::shop() const { return GetGameData()->getShops()->getShopByType(m_type); }

void SecretShopLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  auto on = [this, nc](const char* name, void (SecretShopLayer::*handler)(Dictionary*)) {
    nc->addObserver(this, [this, handler](Ref* o) { (this->*handler)(dynamic_cast<Dictionary*>(o)); }, name);
  };
  on("gamelogic.itemHandler.shop", &SecretShopLayer::onReceiveShopInfo);
  on("gamelogic.itemHandler.buyShopItem", &SecretShopLayer::onReceiveBuyItem);
  on("gamelogic.itemHandler.refreshShop", &SecretShopLayer::onReceiveRefresh);
  nc->addObserver(this, [this](Ref* o) { onShopRestock(o); }, "notify_secretshoprefresh");
}

void SecretShopLayer::onEnter() {
  BaseLayer::onEnter();
  net()->requestShopInfo(m_type);
  refresh();
  if (OpenSystemDat* novelty = GetOpenSystemConfig()->getInfo(kSecretShopNovelty)) {
    novelty->setHasRuned(true);
    SettingCache::getInstance()->saveNewImgCache();
  }
}

void SecretShopLayer::onExit() {
  // The dialog hangs in the scene's pop-up layer, not under this screen, so it could stay up after
  // the screen left and still call back into it.
  closeBuyConfirm();
  BaseLayer::onExit();
}

void SecretShopLayer::update(float) { refreshCDTimer(); }

// Negative input counts as 0 and fractions are dropped: 3725.9 gives 01:02:05. Hours are not
// wrapped into days, so 360000 gives 100:00:00.
std::string SecretShopLayer::formatCD(double seconds) {
  long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
  return text;
}

void SecretShopLayer::refreshCDTimer() {
  ShopData* data = shop();
  if (data && m_timerValue) m_timerValue->setText(formatCD(data->getCD()));
}

void SecretShopLayer::refresh() {
  PlayerData* p = GetGameData()->getPlayerData();
  if (m_money) m_money->setNum(p->getMoney(look(m_type).currency));
  if (m_gem) m_gem->setNum(p->getGem());
  // Rebuilt from scratch: the shop keeps its goods in a dictionary, whose order need not be the
  // slot order, and tableCellAtIndex works out positions from the index in m_goods. The array has
  // to be complete before reloadData asks for cells.
  m_goods->removeAllObjects();
  ShopData* data = shop();
  if (data) {
    std::vector<ShopItem*> items;
    for (const DictElement& e : data->getShopItems()->elements()) {
      if (auto* item = dynamic_cast<ShopItem*>(e.object)) items.push_back(item);
    }
    std::sort(items.begin(), items.end(), [](ShopItem* a, ShopItem* b) { return a->getSlot() < b->getSlot(); });
    for (ShopItem* item : items) m_goods->addObject(item);
  }
  m_table->reloadData();
  refreshCDTimer();
  // Three cases: a cost above 0 shows the cost row, otherwise the free refresh count appears, and
  // with no shop data both stay hidden.
  const bool paid = data && data->getRefreshCost() > 0;
  m_costTitle->setVisible(paid);
  m_costImg->setVisible(paid);
  m_costValue->setVisible(paid);
  m_freeNum->setVisible(data && !paid);
  if (paid) {
    m_costImg->loadTexture(ResourceHelper::getObjImg(data->getRefreshMoneyType()));
    m_costValue->setText(std::to_string(data->getRefreshCost()));
    // Title, icon and value as one row centred on the refresh button, a
    // small gap either side of the icon so it touches neither text.
    const float wt = m_costTitle->getContentSize().width;
    const float wv = m_costValue->getContentSize().width;
    const float wi = m_costImg->getSize().width * m_costImg->getScaleX();
    const float row = wt + kCostGap + wi + kCostGap + wv;
    // With texts 100 and 50 wide, an icon 30 wide and the button at 300, the row is 192 wide and
    // starts at 204; the icon's x is 325 and the value, anchored at its right edge, ends at 396.
    const float left = (m_refreshBtn ? m_refreshBtn->getPositionX() : 0) - row / 2;
    m_costTitle->setAnchorPoint(Vec2(0, 0.5f));
    m_costTitle->setPositionX(left);
    m_costImg->setPositionX(left + wt + kCostGap + wi / 2);
    m_costValue->setAnchorPoint(Vec2(1, 0.5f));
    m_costValue->setPositionX(left + row);
  } else if (data) {
    m_freeNum->setText(DialogText::format("ShopFreeRefresh_Num", data->getRefreshFreeCount()));
  }
}

// ---------------------------------------------------------------------------
// Goods table: two tiles a row, the lowest slots on top.

Size SecretShopLayer::tableCellSizeForIndex(TableView*, unsigned int) { return Size(kCellWidth, kCellHeight); }

// Rounds up: 5 goods need 3 rows, and an empty list gives 0.
unsigned int SecretShopLayer::numberOfCellsInTableView(TableView*) { return (m_goods->count() + 1) / 2; }

// Reuses a dequeued cell or builds one with two tiles, tagged 0 and 1 so that they can be found
// again here and in tableCellTouched. The contents are set in either case, since a reused cell
// still carries its former row.
TableViewCell* SecretShopLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = TableViewCell::create();
    for (int i = 0; i < 2; ++i) {
      if (SecretShopItemView* tile = SecretShopItemView::create()) {
        tile->setTag(kTileTag0 + i);
        tile->setPosition(Vec2(16 + 312.0f * i, 0));
        cell->addChild(tile);
      }
    }
  }
  const int rows = static_cast<int>(numberOfCellsInTableView(table));
  // Index 0 becomes the last row. With 5 goods in 3 rows, index 2 holds goods 0 and 1, while index
  // 0 holds goods 4 and an empty tile, as k = 5 is past the end.
  const int row = rows - 1 - static_cast<int>(idx);
  cell->setTag(row);
  for (int i = 0; i < 2; ++i) {
    auto* tile = dynamic_cast<SecretShopItemView*>(cell->getChildByTag(kTileTag0 + i));
    if (!tile) continue;
    const unsigned int k = static_cast<unsigned int>(2 * row + i);
    const bool has = k < m_goods->count();
    // An empty tile is not reloaded and may keep the item of an earlier row; being disabled is
    // what makes the hit tests refuse it.
    shoptext::enable(tile, has);
    if (has) tile->load(dynamic_cast<ShopItem*>(m_goods->objectAtIndex(k)));
  }
  return cell;
}

// Tests the icon before the button on each tile and stops at the first hit. Sold-out goods can
// still open their details, but their button does nothing.
void SecretShopLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  if (!cell) return;
  Touch* touch = table->getTouch();
  for (int i = 0; i < 2; ++i) {
    auto* tile = dynamic_cast<SecretShopItemView*>(cell->getChildByTag(kTileTag0 + i));
    if (!tile || !tile->getShopItem()) continue;
    ShopItem* item = tile->getShopItem();
    const int id = item->getItemId();
    if (tile->isHeadTouched(touch)) {
      if (ResourceHelper::isCard(id)) {
        scene()->showCardDetail(id, 0);
      } else if (ResourceHelper::isItem(id)) {
        // A card fragment opens the card it makes.
        ItemInfoDat* row = GetItemInfoConfig()->getDatByID(id);
        if (row && ResourceHelper::isCard(row->getSynthesisId())) {
          scene()->showCardDetail(row->getSynthesisId(), 0);
        } else {
          scene()->showItemDetail(id, kItemPopUpPlain, -1, 0);
        }
      }
      return;
    }
    if (tile->isBuyTouched(touch)) {
      if (item->canBuyMore()) askToBuy(item);
      return;
    }
  }
}

// Holds the item in m_pending so onBuyConfirm can tell whether the same object is still on sale.
// Keeping it alive also means no new item can take its address and pass for it.
void SecretShopLayer::askToBuy(ShopItem* item) {
  closeBuyConfirm();
  item->retain();
  if (m_pending) m_pending->release();
  m_pending = item;
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  std::string text = DialogText::format("SecretShopBuyConfirm", ResourceHelper::getObjName(item->getItemId()),
                                        item->getCount());
  dialog->setupCost(text.c_str(), item->getBuyMoneyType(), item->getBuyMoneyPrice(), this,
                    popupselector(&SecretShopLayer::onBuyConfirm));
  dialog->showInParent(scene()->getPopUpLayer(), 0);
  // This reference keeps the pointer valid for the comparison in onBuyConfirm and for
  // closeBuyConfirm, even once the dialog has left its parent.
  dialog->retain();
  m_buyConfirm = dialog;
}

void SecretShopLayer::closeBuyConfirm() {
  if (!m_buyConfirm) return;
  CommonPopUpView* dialog = m_buyConfirm;
  // Cleared before the dialog is hidden, so a callback during the hiding no longer matches
  // m_buyConfirm and buys nothing.
  m_buyConfirm = nullptr;
  if (dialog->getParent() && !dialog->isHiding()) dialog->hideAnimation();
  dialog->release();
}

void SecretShopLayer::onBuyConfirm(Node* button, CommonPopUpView* dialog) {
  if (dialog != m_buyConfirm) return;  // a confirmation closed by a refresh or restock
  if (m_buyConfirm) {
    m_buyConfirm->release();
    m_buyConfirm = nullptr;
  }
  if (!button || button->getTag() != kButtonTagOk || !m_pending) return;
  // Bought only while the slot still holds the very goods the dialog showed.
  ShopData* data = shop();
  // Compares objects, not item ids: if a new ShopItem now stands in the slot, even one of the same
  // kind, nothing is bought. The request names only shop type and slot, so this test is what ties
  // it to the goods shown.
  Ref* current = data ? data->getShopItems()->objectForKey(static_cast<intptr_t>(m_pending->getSlot())) : nullptr;
  if (current != m_pending || !m_pending->canBuyMore()) return;
  ShopRequests::buyShopItem(m_type, m_pending->getSlot());
}

void SecretShopLayer::onRefreshTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  ShopData* data = shop();
  if (!data) return;
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  // A cost below 1 asks without a price, in step with refresh, which then shows the free count.
  // This dialog is not held in m_buyConfirm, so closeBuyConfirm does not touch it.
  if (data->getRefreshCost() < 1) {
    dialog->setup(loc("SecretShopRefreshConfirm"), nullptr, kAlertModeOkCancel, this,
                  popupselector(&SecretShopLayer::onRefreshConfirm), true);
  } else {
    dialog->setupCost(loc("SecretShopRefreshCostConfirm"), data->getRefreshMoneyType(), data->getRefreshCost(), this,
                      popupselector(&SecretShopLayer::onRefreshConfirm));
  }
  dialog->showInParent(scene()->getTopPopUpLayer(), 0);
}

void SecretShopLayer::onRefreshConfirm(Node* button, CommonPopUpView*) {
  if (button && button->getTag() == kButtonTagOk) ShopRequests::refreshShop(m_type);
}

// Common end of the three requests. contentsReplaced is true for shop info and a manual refresh,
// false for a purchase. On failure a timeout is reported for each kind of request, the coin dialog
// opens only after a buy, and other codes show nothing here.
void SecretShopLayer::onRequestAnswered(Dictionary* reply, bool contentsReplaced, bool isBuy) {
  // Another shop's answer (the gem mart's on the shop screen) is not this screen's.
  if (reply::sentInt(reply, "type") != m_type) return;
  if (net()->isMsgSuccess(reply)) {
    // New goods under an open confirmation: it no longer shows what is for sale.
    if (contentsReplaced) closeBuyConfirm();
    if (isBuy) scene()->showMsg(loc("SecretShopBuySuccess"));
    refresh();
    return;
  }
  const int code = net()->getLogicErrorCode(reply);
  if (code == kClientTimeoutCode) scene()->showMsg(loc("NETWORK_MSG_TIMEOUT"));
  if (isBuy && code == kCoinShortCode) scene()->showCoinNotEnoughPopUp();
}

void SecretShopLayer::onReceiveShopInfo(Dictionary* reply) { onRequestAnswered(reply, true, false); }

void SecretShopLayer::onReceiveRefresh(Dictionary* reply) { onRequestAnswered(reply, true, false); }

void SecretShopLayer::onReceiveBuyItem(Dictionary* reply) { onRequestAnswered(reply, false, true); }

// The notice carries only a shop type and no goods, so they are requested here; a successful
// answer then closes an open confirmation and redraws.
void SecretShopLayer::onShopRestock(Ref* object) {
  auto* type = dynamic_cast<Integer*>(object);
  if (type && type->getValue() == m_type) net()->requestShopInfo(m_type);
}

void SecretShopLayer::onExitTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  scene()->setNextState(look(m_type).returnState, 0);
}
