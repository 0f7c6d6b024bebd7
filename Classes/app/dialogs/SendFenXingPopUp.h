// SendFenXingPopUp: a one-time notice whose text is part of its layout, with
// one acknowledge button. It sits above other dialogs (touch priority -100).
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

class SendFenXingPopUp : public PopUpAnimationLayer {
 public:
  ZR_POPUP_CREATE_FUNC(SendFenXingPopUp, "SendFenXingPopUp")

  bool initWithFile(const char* stem) override;
  void onPopUpDidHide() override;
  void onEnter() override;
  void onExit() override;
  void onCloseTouched(engine::Ref* sender, engine::ui::TouchEventType event);
};
