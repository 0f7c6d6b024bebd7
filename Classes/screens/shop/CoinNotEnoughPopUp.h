// CoinNotEnoughPopUp: the player lacks coins. It offers buying them in the
// shop's goods tab or farming them in the activities.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

class CoinNotEnoughPopUp : public PopUpAnimationLayer {
 public:
  ZR_POPUP_CREATE_FUNC(CoinNotEnoughPopUp, "CoinNotEnoughPopUp")
  bool initWithFile(const char* stem) override;
  void onPopUpWillShow() override;
  void onPopUpDidHide() override;

  void onCloseTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onBuyTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onFarmTouched(engine::Ref* sender, engine::ui::TouchEventType event);
};
