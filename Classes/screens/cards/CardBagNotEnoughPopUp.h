// CardBagNotEnoughPopUp: the card bag is full. It offers to extend the bag,
// to sell cards or to upgrade cards, and remembers the screen to come back
// to once space is freed.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

class CardBagNotEnoughPopUp : public PopUpAnimationLayer {
 public:
  ZR_POPUP_CREATE_FUNC(CardBagNotEnoughPopUp, "CardBagNotEnoughPopUp")
  bool initWithFile(const char* stem) override;
  void onPopUpWillShow() override;
  void onPopUpDidHide() override;

  void setReturnState(int state, int subState);
  int getReturnState() const { return m_returnState; }
  int getReturnSubState() const { return m_returnSubState; }

  void onCloseTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onExtendTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onSellTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onUpgradeTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  bool tapped(engine::ui::TouchEventType event);
  int m_returnState = 0;
  int m_returnSubState = 0;
};
