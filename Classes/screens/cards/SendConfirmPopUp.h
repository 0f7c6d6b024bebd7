// SendConfirmPopUp: shows the card chosen on the card list in send mode, big,
// with its name, and asks for confirmation. No request carries a card to a
// friend yet, so both buttons only close it: it never claims a card was sent.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

class MainCardView;

class SendConfirmPopUp : public PopUpAnimationLayer {
 public:
  ZR_POPUP_CREATE_FUNC(SendConfirmPopUp, "SendConfirmPopUp")
  bool initWithFile(const char* stem) override;
  void onPopUpWillShow() override;
  void onPopUpDidHide() override;

  // Shows the owned card of that uid; a uid not owned leaves the dialog as it was.
  void loadData(int uid);
  void onButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  MainCardView* getCardView() const { return m_cardView; }
  engine::ui::Widget* getNameLabel() const { return m_nameLabel; }

 private:
  engine::ui::Widget* m_container = nullptr;
  engine::ui::Widget* m_nameLabel = nullptr;
  MainCardView* m_cardView = nullptr;
};
