// RewardCodePopup: the exchange-code dialog. The player types a code of up
// to eight characters and sends it; a good code's items are shown in the
// reward dialog on the top dialog layer while this dialog stays open.
#pragma once
#include <string>

#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/EditBox.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class TouchGroup;
}
}  // namespace engine

class RewardCodePopup : public PopUpAnimationLayer, public engine::EditBoxDelegate {
 public:
  static constexpr int kShieldPriority = -68;
  static constexpr int kEditBoxPriority = -69;
  static constexpr int kMaxChars = 8;
  static constexpr const char* kExchangeRoute = "gamelogic.exchangeHandler.exchange";

  ZR_POPUP_CREATE_FUNC(RewardCodePopup, "RewardCodePopUp")

  bool initWithFile(const char* stem) override;
  void onEnter() override;
  void addNotificationListener() override;
  void onPopUpWillShow() override;
  void onPopUpDidShow() override;
  void onPopUpDidHide() override;
  void editBoxReturn(engine::EditBox* box) override {}

  void onButton1Touched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onButton2Touched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveExchange(engine::Ref* reply);

  engine::EditBox* getEditBox() const { return m_editBox; }

 private:
  void placeEditBox();

  engine::ui::TouchGroup* m_shield = nullptr;
  engine::EditBox* m_editBox = nullptr;
};
