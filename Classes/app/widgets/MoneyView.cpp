/*
 * Builds a counter from a UI template and fills it through setters that do not depend on each
 * other's order. init has to succeed first, as it looks the parts up by name; the setters skip a
 * part that is null. A tap on the add button is passed to the screen host, which opens the shop.
 */
#include "app/widgets/MoneyView.h"

#include <string>

#include "app/BaseLayer.h"
#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

using namespace engine;

MoneyView* MoneyView::create() {
  auto* view = new MoneyView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool MoneyView::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/MoneyView.json");
  // Failing here makes create() delete the view and return null.
  if (!m_root) return false;
  m_bg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "bg");
  m_label = ui::Helper::requireWidgetAs<ui::Label>(m_root, "label");
  UIUtil::setUILabelBasicAttr(m_label, "comic sans ms.ttf", 18, Color3B(255, 255, 255));
  UIUtil::setUILabelBold(m_label, 2);
  m_img = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "img");
  m_addBtn = ui::Helper::requireWidgetAs<ui::Button>(m_root, "addbtn");
  if (m_addBtn) m_addBtn->addTouchEventListener(this, ui::toucheventselector(&MoneyView::onAddTouched));
  return true;
}

void MoneyView::setType(int objId, bool hide) {
  m_objId = objId;
  if (m_img) m_img->loadTexture(ResourceHelper::getObjImg(objId));
  if (m_addBtn) {
    // Visibility and touch follow the same condition, so they cannot drift apart when the type
    // changes.
    bool add = objId == kObjIdGem && !hide;
    m_addBtn->setVisible(add);
    m_addBtn->setTouchEnabled(add);
  }
}

void MoneyView::setNum(int n) {
  if (!m_label) return;
  // Amounts below 10000000 are written in full. From there on the number is cut to whole thousands
  // without rounding: 12345678 becomes 12345k.
  m_label->setText(n < 10000000 ? std::to_string(n) : std::to_string(n / 1000) + "k");
}

void MoneyView::setBackgroundType(int type) {
  if (!m_bg) return;
  if (type == 1) {
    m_bg->loadTexture("UI/cardset_960/mycard_coin_bg1.png");
  } else if (type == 2) {
    m_bg->loadTexture("UI/secretshop_960/mycard_coin_bg3.png");
  } else {
    m_bg->loadTexture("UI/cardset_960/mycard_coin_bg2.png");
  }
}

// Light passes 0, which lands in the last branch of setBackgroundType (bg1 is for 1, bg3 for 2)
// and gives bg2.
void MoneyView::setBackgroundIsLight(bool light) { setBackgroundType(light ? 0 : 1); }

void MoneyView::onAddTouched(Ref*, ui::TouchEventType event) {
  // Acting on the ended event alone makes one tap open the shop once.
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  if (ScreenHost* host = BaseLayer::getScreenHost()) host->showShop(1, true);
}
