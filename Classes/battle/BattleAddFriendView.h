// BattleAddFriendView: the offer shown on the battle result screen to add
// the stranger who just assisted as a friend: the assistant's name and card,
// OK (sends the friend request) and Close. Either button hides it; once
// hidden it lets the result screen route on and removes itself.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

class AssistantData;
class MainCardView;
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

class BattleAddFriendView : public PopUpAnimationLayer {
 public:
  ZR_POPUP_CREATE_FUNC(BattleAddFriendView, "BattleAddFriendView")
  ~BattleAddFriendView() override;

  bool initWithFile(const char* stem) override;
  void onEnter() override;
  void onExit() override;
  void onPopUpDidHide() override;
  // Retains the assistant until the next load or the view's end.
  void loadAssistData(AssistantData* assistant);
  void onButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  AssistantData* getAssistant() const { return m_assistant; }
  MainCardView* getCardView() const { return m_card; }
  // The card face holds a "name_label" of its own: this is the assistant's.
  engine::ui::Label* getNameLabel() const { return m_name; }

 private:
  AssistantData* m_assistant = nullptr;
  MainCardView* m_card = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Button* m_ok = nullptr;
  engine::ui::Button* m_close = nullptr;
};
