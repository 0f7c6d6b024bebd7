/*
 * Signs a player in with an e-mail address and password, on a screen laid over the login screen.
 * The setup fills the layout's texts and places two edit boxes in their holders; both must exist
 * or the screen is not created, and the handlers rely on that. A press on the login button reads
 * the boxes, takes this screen away and hands the values to the parent, which does the actual
 * login.
 */
#include "screens/login/LoginAccountLayer.h"

#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "engine/Scale9Sprite.h"
#include "engine/UserDefault.h"
#include "engine/ui/Label.h"
#include "screens/login/LoginLayer.h"

using namespace engine;

namespace {
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
}  // namespace

bool LoginAccountLayer::init() {
  if (!BaseLayer::init() || !loadLayout("AccountLoginView")) return false;
  if (ui::Widget* panel = getWidgetByName("panel")) panel->setTouchEnabled(true);
  if (ui::Widget* back = getWidgetByName("return_btn")) {
    back->addTouchEventListener(this, ui::toucheventselector(&LoginAccountLayer::onReturnTouched));
  }
  for (auto [name, key] : {std::pair<const char*, const char*>{"mail_title", "LoginAccount_Email"},
                           std::pair<const char*, const char*>{"pwd_title", "LoginAccount_Pwd"}}) {
    auto* title = getWidget<ui::Label>(name);
    UIUtil::setUILabelBasicAttr(title, "Arial Black.ttf", 30, UIUtil::getColorByType(kColorTypeBeige));
    if (title) title->setText(loc(key));
  }
  if (ui::Widget* login = getWidgetByName("login_button")) {
    login->addTouchEventListener(this, ui::toucheventselector(&LoginAccountLayer::onLoginTouched));
  }
  if (auto* label = getWidget<ui::Label>("login_label")) label->setText(loc("LoginAccount_Login"));
  // The address comes from the stored user defaults, with the built-in one used until a value is
  // saved there.
  if (auto* mail = getWidget<ui::Label>("mail_label")) {
    mail->setText(DialogText::format(
        "LoginAccount_Support", UserDefault::getInstance()->getStringForKey(kSupportMailKey, kDefaultSupportMail)));
  }
  m_mail = makeBox("mail_input_bg", false);
  m_password = makeBox("pwd_input_bg", true);
  return m_mail && m_password;
}

EditBox* LoginAccountLayer::makeBox(const char* holderName, bool password) {
  ui::Widget* holder = getWidgetByName(holderName);
  if (!holder) return nullptr;
  Size size = holder->getSize();
  // The box is 12 narrower than its holder and centred in it, leaving 6 on each side: a holder 400
  // wide gets a box of 388.
  size.width -= 12;
  EditBox* box = EditBox::create(size, Scale9Sprite::create("UI/main_960/green_edit.png"));
  if (!box) return nullptr;
  box->setFont("Arial Black.ttf", 24);
  box->setMaxLength(kMaxChars);
  box->setReturnType(KeyboardReturnType::DONE);
  if (password) box->setInputFlag(EditBoxInputFlag::PASSWORD);
  box->setDelegate(this);
  box->setPosition(Vec2(holder->getSize().width / 2, holder->getSize().height / 2));
  holder->addChild(box);
  return box;
}

void LoginAccountLayer::onEnter() {
  BaseLayer::onEnter();
  // The password is emptied each time the screen is entered, while the mail address stays.
  m_password->setText("");
}

void LoginAccountLayer::onReturnTouched(Ref*, ui::TouchEventType type) {
  if (type == ui::TOUCH_EVENT_ENDED) removeFromParentAndCleanup(true);
}

void LoginAccountLayer::onLoginTouched(Ref*, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED) return;
  // Held as strings of their own, because the password box is emptied before the login call uses
  // them.
  const std::string email = m_mail->getText();
  const std::string password = m_password->getText();
  if (email.empty() || password.empty()) return;
  // Looked up before the removal, since a removed screen no longer has a parent. With a parent of
  // another type no login is made, but the screen still closes.
  auto* login = dynamic_cast<LoginLayer*>(getParent());
  // Removed first: the login may reset the screen it sits on.
  retain();
  removeFromParentAndCleanup(true);
  m_password->setText("");
  if (login) login->loginWithEmailAndPwd(email, password);
  // Gives back the reference taken above. The screen may be destroyed here, so none of its members
  // may be used afterwards.
  release();
}
