// SynthesisPopup: the offer the game scene raises by itself when a card
// fragment set has just become complete: the card's big picture and name,
// the fragments and coins it costs, "Later" and "Combine". The merge goes
// out once; its success closes the dialog and shows the gained card.
#pragma once
#include <memory>

#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

class ObjView;
class SendOnce;

class SynthesisPopup : public PopUpAnimationLayer {
 public:
  static constexpr int kTouchPriority = -71;

  static SynthesisPopup* create();
  SynthesisPopup();
  ~SynthesisPopup() override;
  bool initWithFile(const char* stem) override;
  void addNotificationListener() override;
  void onPopUpWillShow() override;
  void onPopUpDidHide() override;

  void load(int fragmentId);
  int getFragmentId() const { return m_fragmentId; }

  void onCancelTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onConfirmTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveMerge(engine::Ref* reply);

 private:
  int m_fragmentId = 0;
  bool m_sent = false;
  ObjView* m_icon = nullptr;
  std::unique_ptr<SendOnce> m_merge;
};
