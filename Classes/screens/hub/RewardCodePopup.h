// RewardCodePopup: the exchange-code dialog. The player types a code of up
// to eight characters and sends it; a good code's items are shown in the
// reward dialog on the top dialog layer while this dialog stays open.
#pragma once
#include <string>

#include "app/dialogs/EditBoxPopUp.h"
#include "engine/ui/Widget.h"

class RewardCodePopup : public EditBoxPopUp {
 public:
  static constexpr const char* kExchangeRoute = "gamelogic.exchangeHandler.exchange";

  ZR_POPUP_CREATE_FUNC(RewardCodePopup, "RewardCodePopUp")

  bool initWithFile(const char* stem) override;
  void onEnter() override;
  void addNotificationListener() override;

  void onButton1Touched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onButton2Touched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveExchange(engine::Ref* reply);
};
