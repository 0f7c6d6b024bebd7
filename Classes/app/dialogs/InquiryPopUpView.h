// InquiryPopUpView: invites the player to an online survey: "go" reports
// the survey as taken, tells the screens ("gotoInquiry") and opens it.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

class InquiryPopUpView : public PopUpAnimationLayer {
 public:
  static constexpr const char* kGotoInquiryNotice = "gotoInquiry";

  ZR_POPUP_CREATE_FUNC(InquiryPopUpView, "InquiryPopUpView")

  bool initWithFile(const char* stem) override;
  void onPopUpWillShow() override;
  void onPopUpDidHide() override;
  void onButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);
};
