// LoginAccountLayer: the e-mail login panel laid over the login screen: an
// address and a password box and a login button that hands both to the
// login screen under it and closes the panel.
#pragma once
#include "app/BaseLayer.h"
#include "engine/EditBox.h"

class LoginAccountLayer : public BaseLayer, public engine::EditBoxDelegate {
 public:
  static constexpr int kMaxChars = 24;
  // The address shown for support; a setting.
  static constexpr const char* kSupportMailKey = "zr-support-mail";
  static constexpr const char* kDefaultSupportMail = "support@zr.invalid";

  ZR_SCREEN_CREATE_FUNC(LoginAccountLayer)
  bool init() override;
  void onEnter() override;

  engine::EditBox* getMailBox() const { return m_mail; }
  engine::EditBox* getPasswordBox() const { return m_password; }

  void onReturnTouched(engine::Ref* sender, engine::ui::TouchEventType type);
  void onLoginTouched(engine::Ref* sender, engine::ui::TouchEventType type);
  void editBoxReturn(engine::EditBox*) override {}

 private:
  engine::EditBox* makeBox(const char* holder, bool password);

  engine::EditBox* m_mail = nullptr;
  engine::EditBox* m_password = nullptr;
};
