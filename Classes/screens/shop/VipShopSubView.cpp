/*
 * Shows one item of goods in the VIP shop and takes the player through buying it. loadShopItem
 * keeps a reference to the item and draws it either as a locked placeholder, when it is a
 * ShopItemVipDummy, or as a normal entry with price and remaining count. A tap on the price button
 * opens a confirmation and remembers the slot and item id; the confirm callback compares them with
 * the item now shown before it sends the purchase. The view can be loaded again with other goods,
 * so each of the two layouts must undo what the other changed.
 */
#include "screens/shop/VipShopSubView.h"

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/widgets/ObjView.h"
#include "data/model/GameData.h"
#include "data/model/ShopData.h"
#include "data/model/ShopItem.h"
#include "data/model/ShopItemVipDummy.h"
#include "data/model/Shops.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/shop/ShopRequests.h"
#include "screens/shop/ShopText.h"

using namespace engine;
using shoptext::loc;

namespace {

constexpr int kObjCoin = 0;
constexpr int kObjCardBag = 100000;
constexpr int kObjFriendPlaces = 100001;
const Color3B kRed(255, 0, 0);
const Color3B kGreen(123, 213, 43);

// These goods are drawn with a picture of their own instead of an ObjView, and neither their entry
// nor their confirmation text gives a count.
bool isPlaceIcon(int id) { return id == kObjCoin || id == kObjCardBag || id == kObjFriendPlaces; }

// Call only for ids that pass isPlaceIcon: any id other than the two place limits gets the coin
// picture.
const char* placeIcon(int id) {
  if (id == kObjCardBag) return "UI/shop_960/shop_othericon2.png";
  if (id == kObjFriendPlaces) return "UI/shop_960/shop_othericon1.png";
  return "UI/shop_960/shop_othericon3.png";
}

}  // namespace

VipShopSubView* VipShopSubView::create() {
  auto* view = new VipShopSubView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

VipShopSubView::~VipShopSubView() {
  // Balances the retain in loadShopItem.
  if (m_item) m_item->release();
}

bool VipShopSubView::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0, 0));
  m_root = ScreenHost::mountTemplate(this, "UI/VipShopSubView.json");
  if (!m_root) return false;
  using ui::Helper;
  m_bg = Helper::requireWidget(m_root, "bg_btn");
  if (m_bg) m_bg->setTouchEnabled(false);
  m_priceBtn = Helper::requireWidgetAs<ui::Button>(m_root, "price_btn");
  if (m_priceBtn) {
    UIUtil::setUIButtonBasicAttr(m_priceBtn, "Arial Black.ttf", 30, UIUtil::getColorByType(kColorTypeDarkBrown));
    UIUtil::setUIButtonBold(m_priceBtn, 0.5f);
    m_priceBtn->setTouchEnabled(true);
    m_priceBtn->addTouchEventListener(this, ui::toucheventselector(&VipShopSubView::onBuyTouched));
  }
  m_priceImg = Helper::requireWidgetAs<ui::ImageView>(m_root, "price_img");
  m_priceLabel = Helper::requireWidgetAs<ui::Label>(m_root, "price_label");
  m_title = Helper::requireWidgetAs<ui::Label>(m_root, "title");
  UIUtil::setUILabelBasicAttr(m_title, "Arial Black.ttf", 20, Color3B(255, 255, 255));
  UIUtil::setUILabelBoldStroke(m_title, Color3B(0, 0, 0), 2, 1);
  m_gemImg = Helper::requireWidgetAs<ui::ImageView>(m_root, "gem_img");
  if (m_gemImg) {
    m_icon = ObjView::create();
    m_icon->setScale(0.7f);
    m_icon->setPosition(Vec2(m_gemImg->getSize().width / 2, m_gemImg->getSize().height / 2));
    m_gemImg->addChild(m_icon);
    // The icon is a child of this image. Without cascading, the image can be made transparent with
    // opacity 0 while the icon on it stays visible; hiding the image instead would hide both.
    m_gemImg->setCascadeOpacityEnabled(false);
  }
  m_cover = Helper::requireWidget(m_root, "cover");
  if (m_cover) m_cover->setTouchEnabled(false);
  m_numTitle = Helper::requireWidgetAs<ui::Label>(m_root, "num_title");
  m_numValue = Helper::requireWidgetAs<ui::Label>(m_root, "num_value");
  for (ui::Label* l : {m_numTitle, m_numValue}) {
    UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 20, Color3B(255, 255, 255));
    UIUtil::setUILabelShadow(l, Size(1, -1), Color4F(0, 0, 0, 1));
  }
  m_condLabel = Helper::requireWidgetAs<ui::Label>(m_root, "cond_label");
  m_itemNum = Helper::requireWidgetAs<ui::Label>(m_root, "item_num");
  return m_priceBtn && m_priceLabel && m_title && m_gemImg && m_numValue && m_numTitle && m_condLabel && m_itemNum;
}

std::string VipShopSubView::getName(const ShopItem* item) {
  if (!item) return std::string();
  switch (item->getItemId()) {
    case kObjCardBag:
      return loc("Shop_CardLimit");
    case kObjFriendPlaces:
      return loc("Shop_FriendLimit");
    case kObjCoin:
      return loc("Shop_GemBuyCoin");
    default:
      return ResourceHelper::getObjName(item->getItemId());
  }
}

void VipShopSubView::loadShopItem(ShopItem* item) {
  if (!item) return;
  // Retained before the old item is released, so loading the same item again cannot free it in
  // between.
  item->retain();
  if (m_item) m_item->release();
  m_item = item;
  // A confirmation still open was for the goods shown before.
  m_confirmSlot = -1;
  if (auto* dummy = dynamic_cast<ShopItemVipDummy*>(item)) {
    loadPlaceholder(dummy->getVipLv());
  } else {
    loadEntry();
  }
}

// The locked look: price, remaining count and touches go off, and the cover and the red VIP level
// condition come on. The item's icon, count and name still show what the level unlocks.
void VipShopSubView::loadPlaceholder(int vipLv) {
  m_priceBtn->setVisible(false);
  m_priceBtn->setTouchEnabled(false);
  m_numValue->setVisible(false);
  m_numTitle->setVisible(false);
  if (m_cover) m_cover->setVisible(true);
  m_condLabel->setVisible(true);
  UIUtil::setUILabelBasicAttr(m_condLabel, "Arial Black.ttf", 24, kRed);
  m_condLabel->setText(DialogText::format("SecretShopOpenCondition", vipLv));
  m_gemImg->setOpacity(0);
  m_icon->setVisible(true);
  m_icon->load(m_item->getItemId());
  m_itemNum->setVisible(true);
  m_itemNum->setText(shoptext::times(m_item->getCount()));
  m_title->setText(getName(m_item));
  m_title->setPositionX(m_bg ? m_bg->getSize().width / 2 : m_title->getPositionX());
}

void VipShopSubView::loadEntry() {
  m_numValue->setVisible(true);
  m_numTitle->setVisible(true);
  m_priceBtn->setVisible(true);
  m_priceBtn->setTouchEnabled(true);
  if (m_cover) m_cover->setVisible(false);
  m_condLabel->setVisible(false);
  // Price icon and number centred as one pair in the button, a little apart.
  m_priceLabel->setText(std::to_string(m_item->getBuyMoneyPrice()));
  if (m_priceImg) m_priceImg->loadTexture(ResourceHelper::getObjImg(m_item->getBuyMoneyType()));
  // Measured after the text and texture are set, since both widths depend on them. With a button
  // 200 wide, an icon 40 and a label 54, x0 is (200 - 40 - 6 - 54) / 2 = 50: the icon is centred
  // at 70 and the label starts at 96 and ends at 150, leaving 50 on each side.
  float wi = m_priceImg ? m_priceImg->getSize().width * m_priceImg->getScaleX() : 0;
  float gap = m_priceImg ? 6 : 0;
  float wl = m_priceLabel->getContentSize().width;
  float x0 = (m_priceBtn->getSize().width - wi - gap - wl) / 2;
  if (m_priceImg) m_priceImg->setPositionX(x0 + wi / 2);
  m_priceLabel->setAnchorPoint(Vec2(0, 0.5f));
  m_priceLabel->setPositionX(x0 + wi + gap);
  // A limit of 5 with 2 bought shows 3 in green; with 5 bought it shows 0 in red.
  int left = m_item->getBuyLimit() - m_item->getBuyCount();
  m_numValue->setText(std::to_string(left));
  UIUtil::setUILabelColor(m_numValue, m_item->getBuyCount() == m_item->getBuyLimit() ? kRed : kGreen);
  m_numTitle->setText(loc("SecretShopCount"));
  m_numTitle->setAnchorPoint(Vec2(1, 0.5f));
  // The caption's right edge meets the left edge of the number, so this must follow the number's
  // setText: a number 20 wide centred at 300 puts the edge at 290.
  m_numTitle->setPositionX(m_numValue->getPositionX() - m_numValue->getContentSize().width / 2);
  const int id = m_item->getItemId();
  if (isPlaceIcon(id)) {
    m_gemImg->setOpacity(255);
    m_gemImg->loadTexture(placeIcon(id));
    m_icon->setVisible(false);
    m_itemNum->setVisible(false);
  } else {
    m_gemImg->setOpacity(0);
    m_icon->setVisible(true);
    m_icon->load(id);
    m_itemNum->setVisible(true);
    m_itemNum->setText(shoptext::times(m_item->getCount()));
  }
  m_title->setText(getName(m_item));
  // Half the width is added so that the name starts 20 from the left whatever its length: a name
  // 100 wide is centred at 70. The placeholder centres its name instead.
  m_title->setPositionX(20 + m_title->getContentSize().width / 2);
}

void VipShopSubView::onBuyTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // A placeholder is never bought, even if a touch still arrives while its button is hidden.
  if (!m_item || dynamic_cast<ShopItemVipDummy*>(m_item)) return;
  if (!m_item->canBuyMore()) {
    GameScene::getInstance()->showMsg(loc("Shop_CannotBuyMore"));
    return;
  }
  const int id = m_item->getItemId();
  std::string text = isPlaceIcon(id) ? DialogText::format("SecretShopBuyConfirm2", getName(m_item))
                                     : DialogText::format("SecretShopBuyConfirm", getName(m_item), m_item->getCount());
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  // Set only once the dialog exists. The pair records which goods the player is asked about, since
  // this view may be given another item before the answer comes.
  m_confirmSlot = m_item->getSlot();
  m_confirmItemId = id;
  dialog->setupCost(text.c_str(), m_item->getBuyMoneyType(), m_item->getBuyMoneyPrice(), this,
                    popupselector(&VipShopSubView::onBuyConfirm));
  dialog->showInParent(GameScene::getInstance()->getPopUpLayer(), 0);
}

void VipShopSubView::onBuyConfirm(Node* button, CommonPopUpView*) {
  const int slot = m_confirmSlot;
  // Cleared before any check, so each confirmation is used at most once and a cancel also ends it.
  // It is already -1 if loadShopItem ran while the dialog was open, and the answer is then
  // dropped.
  m_confirmSlot = -1;
  if (!button || button->getTag() != kButtonTagOk || slot < 0) return;
  // Bought only while the slot still holds the goods the dialog showed.
  if (!m_item || m_item->getSlot() != slot || m_item->getItemId() != m_confirmItemId || !m_item->canBuyMore()) return;
  // The result is not used: if an earlier purchase is still in flight, this one is not sent and
  // the player has to tap again.
  ShopRequests::buyShopItem(kShopTypeGemMart, slot);
}
