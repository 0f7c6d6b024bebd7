/*
 * Runs one form in two modes over a shared set of four edit boxes: address, then three password
 * boxes. Setup builds the boxes once, and a refresh on every entry or mode change relabels, shows
 * or hides the fields and empties the passwords. The done button sends the boxes that belong to
 * the current mode, and the reply comes back through a notification named after the request's
 * route. An accepted reply shows a message, wipes the passwords and takes the form off its parent.
 */
#include "screens/hub/BindAccountLayer.h"

#include "app/GameScene.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/UserData.h"
#include "engine/NotificationCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"

using namespace engine;

namespace {
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
constexpr const char* kBindTitle = "UI/title_img/text_bandmail.png";
constexpr const char* kChangeTitle = "UI/title_img/text_changepassword.png";
}  // namespace

bool BindAccountLayer::init() {
  if (!BaseLayer::init() || !loadLayout("BindAccountView")) return false;
  if (ui::Widget* panel = getWidgetByName("panel")) panel->setTouchEnabled(true);
  getWidgetByName("main_panel");
  if (ui::Widget* back = getWidgetByName("return_btn")) {
    back->addTouchEventListener(this, ui::toucheventselector(&BindAccountLayer::onReturnBtnTouched));
  }
  getWidgetByName("title_img");
  if (ui::Widget* done = getWidgetByName("done_button")) {
    done->addTouchEventListener(this, ui::toucheventselector(&BindAccountLayer::onDoneBtnTouched));
  }
  setLabel("done_label", "Common_OKBtn");
  for (const char* name : {"mail_title", "title1", "title2", "title3"}) {
    UIUtil::setUILabelBasicAttr(getWidget<ui::Label>(name), "Arial Black.ttf", 30, UIUtil::getColorByType(kColorTypeBrown));
  }
  setLabel("mail_title", "Bind_MailTitle");
  setLabel("title3", "Bind_ConfirmPwd");
  for (const char* name : {"mail_tip", "tip1", "tip2"}) {
    auto* label = getWidget<ui::Label>(name);
    UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    UIUtil::setUILabelShadow(label, Size(0, -1));
  }
  // Both tip labels get the same text here; refresh then shows tip1 when binding and tip2 when
  // changing the password.
  const std::string tip = DialogText::format("Bind_PwdTip", "6-12");
  for (const char* name : {"tip1", "tip2"}) {
    if (auto* label = getWidget<ui::Label>(name)) label->setText(tip);
  }
  m_boxes[0] = makeBox("mail_input_bg", false);
  m_boxes[1] = makeBox("input_bg1", true);
  m_boxes[2] = makeBox("input_bg2", true);
  m_boxes[3] = makeBox("input_bg3", true);
  // A missing box fails the whole setup, which is why refresh, the done handler and finish use
  // m_boxes without null checks.
  for (EditBox* box : m_boxes) {
    if (!box) return false;
  }
  m_type = 0;
  return true;
}

void BindAccountLayer::setLabel(const char* name, const char* key) {
  if (auto* label = getWidget<ui::Label>(name)) label->setText(loc(key));
}

// Builds an edit box inside the named holder widget, which becomes its parent. Returns null when
// the holder is absent or the box can't be created, and init turns that into a failure.
EditBox* BindAccountLayer::makeBox(const char* holderName, bool password) {
  ui::Widget* holder = getWidgetByName(holderName);
  if (!holder) return nullptr;
  Scale9Sprite* background = Scale9Sprite::create("UI/main_960/green_edit.png");
  // Fully transparent, so the holder's own art is what shows behind the text.
  if (background) background->setOpacity(0);
  Size size = holder->getSize();
  // Leaves a margin for the text: a 400 wide holder gets a 388 wide box. The position below uses
  // the holder's full size, not this reduced one.
  size.width -= 12;
  EditBox* box = EditBox::create(size, background);
  if (!box) return nullptr;
  box->setFont("Arial Black.ttf", 24);
  box->setTextHorizontalAlignment(TextHAlignment::LEFT);
  box->setMaxLength(kMaxChars);
  box->setReturnType(KeyboardReturnType::DONE);
  box->setTouchPriority(getTouchGroup()->getTouchPriority());
  if (password) box->setInputFlag(EditBoxInputFlag::PASSWORD);
  box->setDelegate(this);
  box->setPosition(Vec2(holder->getSize().width / 2, holder->getSize().height / 2));
  holder->addChild(box);
  return box;
}

void BindAccountLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* c = NotificationCenter::getInstance();
  c->addObserver(this, [this](Ref* o) { onReceiveBindEmail(o); }, kBindRoute);
  c->addObserver(this, [this](Ref* o) { onReceiveChangePassword(o); }, kChangeRoute);
}

void BindAccountLayer::onEnter() {
  BaseLayer::onEnter();
  refresh();
}

// Pass 0 or 1 only: refresh tests for 1 while the done handler tests for 0. Setting the current
// type again does nothing, so typed text survives; a real change goes through refresh, which
// empties the password boxes.
void BindAccountLayer::setType(int type) {
  if (type == m_type) return;
  m_type = type;
  refresh();
}

void BindAccountLayer::refresh() {
  const bool change = m_type == 1;
  if (auto* title = getWidget<ui::ImageView>("title_img")) title->loadTexture(change ? kChangeTitle : kBindTitle);
  setLabel("mail_tip", change ? "Bind_MailTipChange" : "Bind_MailTip");
  if (ui::Widget* tip1 = getWidgetByName("tip1")) tip1->setVisible(!change);
  if (ui::Widget* tip2 = getWidgetByName("tip2")) tip2->setVisible(change);
  // The boxes change meaning with the mode: binding uses 1 and 2 as password and repeat, changing
  // uses 1, 2 and 3 as old, new and repeat.
  setLabel("title1", change ? "Bind_OldPwd" : "Bind_Pwd");
  setLabel("title2", change ? "Bind_NewPwd" : "Bind_ConfirmPwd");
  if (ui::Widget* title3 = getWidgetByName("title3")) title3->setVisible(change);
  if (ui::Widget* input3 = getWidgetByName("input_bg3")) {
    // Hidden as well as disabled: an empty field with no title reads as a fault.
    input3->setEnabled(change);
    input3->setVisible(change);
  }
  m_boxes[3]->setVisible(change);
  m_boxes[3]->setEnabled(change);
  // The address can't be edited while changing the password, and its field is dimmed to a third
  // (85 of 255) to show that.
  m_boxes[0]->setEnabled(!change);
  if (ui::Widget* mailBg = getWidgetByName("mail_input_bg")) mailBg->setOpacity(change ? 85 : 255);
  UserData* user = GetGameData()->getUserData();
  m_boxes[0]->setText(user->hasBindEmail() ? user->getEmail() : "");
  for (int i = 1; i <= 3; ++i) m_boxes[i]->setText("");
}

void BindAccountLayer::onDoneBtnTouched(Ref*, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  NetManager* net = NetManager::getInstance();
  // Sent as typed: the server checks the address, the lengths and the repeat.
  if (m_type == 0) {
    net->requestBindEmail(m_boxes[0]->getText(), m_boxes[1]->getText(), m_boxes[2]->getText());
  } else {
    net->requestChangePassword(m_boxes[1]->getText(), m_boxes[2]->getText(), m_boxes[3]->getText());
  }
}

void BindAccountLayer::onReturnBtnTouched(Ref*, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  removeFromParentAndCleanup(false);
}

// Shared ending for both accepted requests. Removal comes last because the parent may hold the
// final reference to this layer, so no member should be touched after it.
void BindAccountLayer::finish(const char* textKey) {
  GameScene::getInstance()->showCommonPopUp(loc(textKey), "", kAlertModeOk, nullptr, nullptr, true);
  for (int i = 1; i <= 3; ++i) m_boxes[i]->setText("");
  removeFromParentAndCleanup(false);
}

// A refused reply changes nothing here: the form stays up with its text, ready for another try.
void BindAccountLayer::onReceiveBindEmail(Ref* reply) {
  if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) finish("Bind_Success");
}

void BindAccountLayer::onReceiveChangePassword(Ref* reply) {
  if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) finish("BindChangePwd_Success");
}
