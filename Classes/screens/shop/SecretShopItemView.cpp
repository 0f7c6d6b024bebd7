/*
 * Draws one goods tile and answers whether a touch falls on its icon or its buy button. init
 * builds the widgets once, while load may be called repeatedly with other goods, so each part that
 * depends on the item has to be set anew there. The tile registers no touch listener: its owner
 * passes the touch to isHeadTouched and isBuyTouched, then reads getShopItem to act on it.
 */
#include "screens/shop/SecretShopItemView.h"

#include <string>

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/widgets/ObjView.h"
#include "data/model/ShopItem.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/shop/ShopText.h"

using namespace engine;

SecretShopItemView* SecretShopItemView::create() {
  auto* view = new SecretShopItemView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

SecretShopItemView::~SecretShopItemView() {
  if (m_item) m_item->release();
}

bool SecretShopItemView::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0, 0));
  m_root = ScreenHost::mountTemplate(this, "UI/SecretItem.json");
  if (!m_root) return false;
  using ui::Helper;
  if (ui::Widget* bg = Helper::requireWidget(m_root, "bg")) setSize(bg->getSize());
  m_head = Helper::requireWidget(m_root, "headview");
  if (m_head) {
    m_icon = ObjView::create();
    m_icon->setPosition(Vec2(m_head->getSize().width / 2, m_head->getSize().height / 2));
    m_head->addChild(m_icon);
  }
  m_name = Helper::requireWidgetAs<ui::Label>(m_root, "name");
  UIUtil::setUILabelBasicAttr(m_name, "Arial Black.ttf", 22, Color3B(255, 255, 255));
  UIUtil::setUILabelBoldStroke(m_name, Color3B(0, 0, 0), 2, 1);
  m_num = Helper::requireWidgetAs<ui::Label>(m_root, "num");
  m_priceImg = Helper::requireWidgetAs<ui::ImageView>(m_root, "priceimg");
  m_priceLabel = Helper::requireWidgetAs<ui::Label>(m_root, "pricelabel");
  // The count and the price stand on the tile's light ground: dark text.
  for (ui::Label* l : {m_num, m_priceLabel}) {
    if (l) l->setColor(UIUtil::getColorByType(kColorTypeDarkBrown));
  }
  m_mask = Helper::requireWidget(m_root, "mask");
  m_btn = Helper::requireWidgetAs<ui::Button>(m_root, "btn");
  if (m_btn) {
    UIUtil::setUIButtonBasicAttr(m_btn, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    // The cell's touch decides: the button only shows where to tap.
    m_btn->setTouchEnabled(false);
  }
  if (auto* label = Helper::requireWidgetAs<ui::Label>(m_root, "buy_label")) label->setText(shoptext::loc("SecretShopBuy"));
  m_allSold = Helper::requireWidgetAs<ui::Label>(m_root, "allsoldlabel");
  UIUtil::setUILabelBasicAttr(m_allSold, "Arial Black.ttf", 24, Color3B(255, 255, 255));
  UIUtil::setUILabelBold(m_allSold, 1);
  m_allSoldBg = Helper::requireWidget(m_root, "allsoldbg");
  // load relies on this check for its widgets, and for m_icon too, which exists only when m_head
  // was found.
  return m_head && m_name && m_num && m_priceImg && m_priceLabel && m_mask && m_btn && m_allSold && m_allSoldBg;
}

void SecretShopItemView::load(ShopItem* item) {
  if (!item) return;
  // Retained first, so that loading the item already held does not destroy it.
  item->retain();
  if (m_item) m_item->release();
  m_item = item;
  const int id = item->getItemId();
  std::string name = ResourceHelper::getObjName(id);
  // A single piece keeps the bare name; the suffix starts at a count of 2, whereas m_num below
  // shows the count even for 1.
  if (item->getCount() >= 2) name += shoptext::times(item->getCount());
  m_name->setText(name);
  UIUtil::setUILabelColor(m_name, UIUtil::getColorByType(ResourceHelper::getObjRarity(id) + 4));
  m_num->setText(shoptext::times(item->getCount()));
  m_icon->load(id);
  m_priceImg->loadTexture(ResourceHelper::getObjImg(item->getBuyMoneyType()));
  m_priceLabel->setText(shoptext::times(item->getBuyMoneyPrice()));
  // Price icon and number centred as a pair on the button.
  float wi = m_priceImg->getSize().width * m_priceImg->getScaleX();
  float wl = m_priceLabel->getContentSize().width;
  // x0 is the pair's left edge. With the button at 200, an icon 40 wide scaled by 0.5 and a text
  // 60 wide, x0 is 160, the icon's x is 170 and the text runs from 180 to 240.
  float x0 = m_btn->getPositionX() - (wi + wl) / 2;
  m_priceImg->setPositionX(x0 + wi / 2);
  m_priceLabel->setAnchorPoint(Vec2(0, 0.5f));
  m_priceLabel->setPositionX(x0 + wi);
  // Set in both directions, because a tile that showed sold-out goods may next show goods still
  // for sale.
  const bool open = item->canBuyMore();
  m_mask->setVisible(!open);
  m_allSoldBg->setVisible(!open);
  m_allSold->setVisible(!open);
  if (!open) m_allSold->setText(shoptext::loc("SecretShopAllSold"));
}

// The enabled and visible tests are on the tile, not on w, so a disabled tile that still holds its
// last item takes no hit. Touches on the border count as inside.
bool SecretShopItemView::hits(ui::Widget* w, Touch* touch) const {
  if (!w || !touch || !isEnabled() || !isVisible()) return false;
  // Node space runs from the widget's lower left corner over its size.
  Vec2 p = w->convertToNodeSpace(touch->getLocation());
  return p.x >= 0 && p.y >= 0 && p.x <= w->getSize().width && p.y <= w->getSize().height;
}

bool SecretShopItemView::isHeadTouched(Touch* touch) const { return hits(m_head, touch); }

bool SecretShopItemView::isBuyTouched(Touch* touch) const { return hits(m_btn, touch); }
