/*
 * Fills a recharge tile from an IapItem and turns a tap into a purchase. init mounts the template,
 * finds the widgets and records where price and currency sign sit; loadIapId must run next, since
 * it binds the item that both drawing and touches use. A touch then goes one of two ways: the
 * month card asks the server first, another offer goes to startPurchase. That function is static
 * and uses no tile state, so it can be called without a tile.
 */
#include "screens/shop/IapSubView.h"

#include <string>

#include "app/GameScene.h"
#include "app/ScreenHost.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "data/config/IapConfig.h"
#include "data/config/IapDat.h"
#include "data/model/GameData.h"
#include "data/model/IapData.h"
#include "data/model/IapItem.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "platform/PYLKManager.h"
#include "screens/shop/ShopRequests.h"
#include "screens/shop/ShopText.h"

using namespace engine;

IapSubView* IapSubView::create() {
  auto* view = new IapSubView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

IapSubView::~IapSubView() {
  if (m_item) m_item->release();
}

// Fails when the template or one of the widgets loadIapId writes to is missing, so create deletes
// the tile and returns null. That is why loadIapId uses its widgets without testing them.
bool IapSubView::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0, 0));
  m_root = ScreenHost::mountTemplate(this, "UI/IapSubView.json");
  if (!m_root) return false;
  using ui::Helper;
  auto* bg = Helper::requireWidgetAs<ui::Button>(m_root, "bg_btn");
  auto* buy = Helper::requireWidgetAs<ui::Button>(m_root, "price_btn");
  if (bg) {
    bg->setTouchEnabled(false);
    bg->addTouchEventListener(this, ui::toucheventselector(&IapSubView::onIapBtnTouched));
  }
  if (buy) {
    UIUtil::setUIButtonBasicAttr(buy, "Arial Black.ttf", 30, UIUtil::getColorByType(kColorTypeDarkBrown));
    buy->setTouchEnabled(true);
    buy->addTouchEventListener(this, ui::toucheventselector(&IapSubView::onIapBtnTouched));
  }
  m_sign = Helper::requireWidgetAs<ui::Label>(m_root, "dollor_sign_label");
  m_price = Helper::requireWidgetAs<ui::Label>(m_root, "price_label");
  m_title = Helper::requireWidgetAs<ui::Label>(m_root, "title");
  m_desc = Helper::requireWidgetAs<ui::Label>(m_root, "desc");
  UIUtil::setUILabelBasicAttr(m_title, "Arial Black.ttf", 24, Color3B(255, 255, 255));
  UIUtil::setUILabelBold(m_title, 2);
  UIUtil::setUILabelBasicAttr(m_desc, "Arial Black.ttf", 15, Color3B(255, 255, 255));
  // A dark outline: fattening letters this small ran their strokes together.
  UIUtil::setUILabelBoldStroke(m_desc, Color3B(0, 0, 0), 2, 0);
  m_addImg = Helper::requireWidget(m_root, "add_img");
  if (auto* add = Helper::requireWidgetAs<ui::Label>(m_root, "add_label")) {
    UIUtil::setUILabelBasicAttr(add, "hanti.ttf", 24, Color3B(255, 255, 255));
    UIUtil::setUILabelShadow(add, Size(1, -1));
    add->setText(shoptext::loc("IapSpecialTitle"));
  }
  m_gemImg = Helper::requireWidgetAs<ui::ImageView>(m_root, "gem_img");
  m_moonCard = Helper::requireWidget(m_root, "moon_card_img");
  // The template positions are kept because loadIapId offsets from them on every call; offsetting
  // from the current position would let the pair drift with each reload.
  if (m_sign) m_signX = m_sign->getPositionX();
  if (m_price) m_priceX = m_price->getPositionX();
  return m_sign && m_price && m_title && m_desc && m_addImg && m_gemImg && m_moonCard;
}

void IapSubView::loadIapId(IapItem* item) {
  if (!item) return;
  // Retained before the old item is released: when the same item is loaded again, the release
  // could otherwise destroy it.
  item->retain();
  if (m_item) m_item->release();
  m_item = item;
  const int id = item->getIapId();
  const bool monthCard = id == kMonthCardId;
  m_addImg->setVisible(item->isRecommend() || monthCard);
  m_moonCard->setVisible(monthCard);
  const int extra = item->getIapExtraGem();
  m_desc->setVisible(extra >= 1);
  if (extra >= 1) {
    std::string text;
    if (monthCard) {
      // Above 0 the remaining times are shown; otherwise the gems per day, or the item's extra
      // gems if the config has no row.
      int times = GetGameData()->getIapData()->getMonthCardRemainTimes();
      IapDat* row = GetIapConfig()->getDatById(kMonthCardId);
      text = times > 0 ? DialogText::format("MonthCard_RemainTime", times)
                       : DialogText::format("IapItemValue_Month", row ? row->getPerDayGem() : extra);
    } else {
      text = DialogText::format(item->isRecommend() ? "IapItemGiftFirstTime" : "IapItemGift", extra);
    }
    m_desc->setText(text);
  }
  m_gemImg->loadTexture("UI/shop_960/iapicon" + std::to_string(id) + ".png");
  m_title->setText(monthCard ? shoptext::loc("IapItemGift_Month") : DialogText::format("IapItemValue", item->getIapGem()));
  // Both texts must be set before the shifts below, which read their widths. With a sign 20 wide
  // and a price 60 wide, the price moves right by 10 and the sign left by 30.
  m_sign->setText("￥");
  m_price->setText(std::to_string(item->getIapPrice()));
  // Sign and price stay centred as a pair.
  m_price->setPositionX(m_priceX + m_sign->getContentSize().width / 2);
  m_sign->setPositionX(m_signX - m_price->getContentSize().width / 2);
}

bool IapSubView::startPurchase(IapItem* item, int promisedGems) {
  if (!item) return false;
  GameScene* scene = GameScene::getInstance();
  // One purchase at a time: the first holds the purchase shield until the SDK finishes.
  if (scene->touchProtectionCount(GameScene::kPurchaseProtect) > 0) return false;
  if (!PYLKManager::getInstance()->purchaseIap(item->getIapIdentifier(), item->getIapGem(),
                                               GetGameData()->getZoneId())) {
    return false;
  }
  // Remembered before the notification goes out, so an observer that reads the count gets this
  // purchase's and not the previous one's. A refusal above leaves the old count in place.
  UIDataSharer::getInstance()->setLastIapGetGemCount(promisedGems);
  NotificationCenter::getInstance()->postNotification("pylk_notify_purchase_start");
  return true;
}

void IapSubView::onIapBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_item) return;
  PopUpAnimationLayer::playButtonSound();
  if (m_item->getIapId() == kMonthCardId) {
    ShopRequests::canBuyMonthCard();
    return;
  }
  // The extra gems count only towards the promised total: 300 gems with 30 extra promise 330,
  // while startPurchase hands the SDK 300.
  startPurchase(m_item, m_item->getIapGem() + m_item->getIapExtraGem());
}
