/*
 * Shows the player's strength against its maximum and handles the purchase behind the add button.
 * init binds the template's parts; refresh reads the player data and redraws text, bar and timer,
 * so it has to be called again for a change or a countdown step to show. A tap on add leads to a
 * message or to a dialog, depending on the player's strength, purchases and VIP level. The dialogs
 * report back through the two confirm handlers.
 */
#include "app/widgets/StrengthView.h"

#include <algorithm>
#include <string>

#include "app/BaseLayer.h"
#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/VipConfig.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/VipData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"
#include "network/NetManager.h"

using namespace engine;

StrengthView* StrengthView::create() {
  auto* view = new StrengthView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool StrengthView::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/StrengthBarView.json");
  if (!m_root) return false;
  m_bar = ui::Helper::requireWidgetAs<ui::LoadingBar>(m_root, "bar");
  m_label1 = ui::Helper::requireWidgetAs<ui::LabelBMFont>(m_root, "label1");
  m_label2 = ui::Helper::requireWidgetAs<ui::LabelBMFont>(m_root, "label2");
  m_timer = ui::Helper::requireWidgetAs<ui::LabelBMFont>(m_root, "timer");
  UIUtil::setLabelBMFontColor(m_timer, Color3B(247, 211, 185));
  m_img = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "img");
  m_addBtn = ui::Helper::requireWidgetAs<ui::Button>(m_root, "addBtn");
  if (m_addBtn) m_addBtn->addTouchEventListener(this, ui::toucheventselector(&StrengthView::onAddTouched));
  return true;
}

void StrengthView::refresh() {
  PlayerData* player = GetGameData()->getPlayerData();
  // The parts used below are checked together: if one is missing, or there is no player data, the
  // display stays as it was.
  if (!player || !m_label1 || !m_label2 || !m_bar || !m_timer) return;
  int s = player->getStrength(), m = player->getStrengthMax();
  // Above the maximum the current value moves to a label of its own; otherwise label2 carries the
  // whole text.
  if (s > m) {
    m_label1->setVisible(true);
    m_label1->setText(std::to_string(s));
    m_label2->setText("/" + std::to_string(m));
    m_label2->setAnchorPoint(Vec2(0, 0.5f));
    // The widths are read after both texts are set, since they depend on them. x - w2 is where the
    // two texts meet when their joint width is centred on 0. With widths 40 and 60, x is 50, the
    // meeting point is -10, and label2 starts 4 further left, at -14.
    float w1 = m_label1->getSize().width, w2 = m_label2->getSize().width;
    float x = (w1 + w2) / 2;
    m_label1->setPositionX(x - w2);
    m_label2->setPositionX(x - w2 - 4);
  } else {
    m_label1->setVisible(false);
    m_label2->setText(std::to_string(s) + "/" + std::to_string(m));
    // Undoes the left anchor of the split layout, so the single text is centred on 0 again.
    m_label2->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_label2->setPositionX(0);
  }
  // A maximum of 0 (no player row yet) shows an empty bar, not a division by zero.
  long long percent = m > 0 ? static_cast<long long>(s) * 100 / m : 0;
  // Strength may exceed its maximum: 150 of 120 gives 125 percent, which is held at 100.
  m_bar->setPercent(static_cast<int>(std::clamp<long long>(percent, 0, 100)));
  // Exactly full hides the timer too, whereas the split text above starts only beyond the maximum.
  if (s >= m) {
    m_timer->setVisible(false);
  } else {
    m_timer->setVisible(true);
    long long seconds = std::max(0LL, static_cast<long long>(player->getStrengthRecoverSeconds()));
    // Minutes are not carried into hours, so 3725 seconds reads 62:05. A negative remainder was
    // raised to 0 and reads 00:00.
    m_timer->setText(StringUtil::stringWithFormat("%02lld:%02lld", seconds / 60, seconds % 60));
  }
}

void StrengthView::setTownSpecical() {
  if (!m_addBtn) return;
  // With the anchor on the button's left edge, the scale leaves that edge in place and the x below
  // positions it.
  m_addBtn->setAnchorPoint(Vec2(0, 0.5f));
  m_addBtn->setScale(0.7f);
  m_addBtn->setPositionX(140);
}

void StrengthView::onAddTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  ScreenHost* host = BaseLayer::getScreenHost();
  PlayerData* player = GetGameData()->getPlayerData();
  if (!host || !player) return;
  LocalizationUtil* l = LocalizationUtil::getInstance();
  // Fullness is tested before the right to buy, so a full player gets this message even with
  // purchases left.
  if (player->isStrengthFull()) {
    host->showMsg(l->getDataByKey("BuyStrengthFull"));
    return;
  }
  if (player->canBuyStrength()) {
    CommonPopUpView* dialog = CommonPopUpView::create();
    if (!dialog) return;
    // The count plus 1 is the number of the purchase being offered: a count of 2 shows 3.
    std::string text = DialogText::format("BuyStrength_Cost", player->getBuyStrengthCount() + 1);
    // Nothing is requested yet; that waits for onBuyStrengthConfirm.
    dialog->setupCost(text.c_str(), kObjIdGem, player->getBuyStrengthCost(), this,
                      popupselector(&StrengthView::onBuyStrengthConfirm));
    dialog->showInParent(host->getPopUpLayer(), 0);
    return;
  }
  VipData* vip = GetGameData()->getVipData();
  // Below the top VIP level the player is pointed to VIP. At the top level, or without VIP data,
  // the last message is shown instead.
  if (vip && vip->getVipLv() < GetVipConfig()->getMaxVipLv()) {
    CommonPopUpView* dialog = CommonPopUpView::create();
    if (!dialog) return;
    dialog->setup(l->getDataByKey("BuyStrength_CheckVip"), nullptr, kAlertModeOkCancel, this,
                  popupselector(&StrengthView::onSeeVipConfirm), true);
    dialog->setupButtonText(l->getDataByKey("BuyStrength_SeeVip"), nullptr, nullptr);
    dialog->setupButtonTexture("UI/popup_960/popup_button.png", nullptr, "UI/popup_960/popup_button0.png");
    dialog->setupLabelFnt("UI/font/greenbtn.fnt", nullptr, "UI/font/brownBtn24.fnt");
    dialog->showInParent(host->getPopUpLayer(), 0);
    return;
  }
  host->showMsg(l->getDataByKey("BuyStrength_NoCount"));
}

void StrengthView::onBuyStrengthConfirm(Node* button, CommonPopUpView*) {
  // Any button other than OK ends here without a request. The view is not redrawn either, so the
  // new strength shows at the next refresh.
  if (button && button->getTag() == kButtonTagOk) NetManager::getInstance()->requestBuyStrength();
}

void StrengthView::onSeeVipConfirm(Node* button, CommonPopUpView*) {
  // The host is fetched anew, because the dialog may have been open for a while since the tap.
  ScreenHost* host = BaseLayer::getScreenHost();
  if (host && button && button->getTag() == kButtonTagOk) host->showShop(2, true);
}
