// BindAccountLayer: the form, laid over the screen that opens it, to bind an
// e-mail address and a password to the account (type 0) or to change that
// password (type 1). Passwords live only in the masked boxes and in the
// request; the form removes itself when the server accepts.
#pragma once
#include "app/BaseLayer.h"
#include "engine/EditBox.h"

class BindAccountLayer : public BaseLayer, public engine::EditBoxDelegate {
 public:
  static constexpr int kMaxChars = 24;
  static constexpr const char* kBindRoute = "gamelogic.userHandler.bindEmail";
  static constexpr const char* kChangeRoute = "gamelogic.userHandler.changePassword";

  ZR_SCREEN_CREATE_FUNC(BindAccountLayer)
  bool init() override;
  void onEnter() override;
  void addNotificationListener() override;

  void setType(int type);
  int getType() const { return m_type; }
  void refresh();

  engine::EditBox* getMailBox() const { return m_boxes[0]; }
  // 1..3: the password boxes.
  engine::EditBox* getPasswordBox(int n) const { return n >= 1 && n <= 3 ? m_boxes[n] : nullptr; }

  void onDoneBtnTouched(engine::Ref* sender, engine::ui::TouchEventType type);
  void onReturnBtnTouched(engine::Ref* sender, engine::ui::TouchEventType type);

  void editBoxEditingDidBegin(engine::EditBox*) override {}
  void editBoxEditingDidEnd(engine::EditBox*) override {}
  void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
  void editBoxReturn(engine::EditBox*) override {}

 private:
  engine::EditBox* makeBox(const char* holder, bool password);
  void onReceiveBindEmail(engine::Ref* reply);
  void onReceiveChangePassword(engine::Ref* reply);
  void finish(const char* textKey);
  void setLabel(const char* name, const char* key);

  int m_type = 0;
  engine::EditBox* m_boxes[4] = {nullptr, nullptr, nullptr, nullptr};
};
