// ReconnectPopup: the alert shown when the connection to the game server is
// lost. OK reconnects (tag 0), Cancel gives up (tag 1); OK stays grey and
// untouchable for a 4-second countdown that restarts at every entry.
#pragma once
#include "app/dialogs/CommonPopUpView.h"

class ReconnectPopup : public CommonPopUpView {
 public:
  static constexpr float kCountdownSeconds = 4.0f;

  ZR_POPUP_CREATE_FUNC(ReconnectPopup, "CommonPopUpView")

  void setup(engine::Ref* target, SEL_PopUpButton callback);
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  float getCountdown() const { return m_countdown; }

 private:
  void setReconnectEnabled(bool on);
  void showSeconds();

  float m_countdown = kCountdownSeconds;
};
