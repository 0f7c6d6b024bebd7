// ChangeNicknamePopUpView: nickname entry with a random-name button and the
// change cost. The name comes from the messenger profile, else from the
// game data's pool of random names, else from a request for more names.
#pragma once
#include <string>

#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/EditBox.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class Label;
class Layout;
class TouchGroup;
}  // namespace ui
}  // namespace engine

class ChangeNicknamePopUpView : public PopUpAnimationLayer, public engine::EditBoxDelegate {
 public:
  static constexpr const char* kRandomNickRoute = "gamelogic.userHandler.randomNick";
  static constexpr const char* kChangeNickRoute = "gamelogic.userHandler.changeNick";
  static constexpr int kShieldPriority = -68;
  static constexpr int kEditBoxPriority = -69;
  static constexpr int kMaxChars = 8;

  ZR_POPUP_CREATE_FUNC(ChangeNicknamePopUpView, "ChangeNickPopUpView")

  bool initWithFile(const char* stem) override;
  void addNotificationListener() override;
  void onPopUpWillShow() override;
  void onPopUpDidShow() override;
  void onPopUpDidHide() override;
  void onEnter() override;
  void onExit() override;
  void editBoxReturn(engine::EditBox* box) override {}

  void onOkTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onCloseTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onRandomTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveRandomNick(engine::Ref* reply);
  void onReceiveChangeNick(engine::Ref* reply);

  engine::EditBox* getEditBox() const { return m_editBox; }
  engine::ui::Layout* getCostPanel() const { return m_costPanel; }

 private:
  // A pool name when the pool holds one, else a request for more (the box emptied).
  void fillFromPoolOrRequest();

  engine::ui::Label* m_title = nullptr;
  engine::ui::Button* m_ok = nullptr;
  engine::ui::Button* m_close = nullptr;
  engine::ui::Layout* m_costPanel = nullptr;
  engine::ui::Label* m_costValue = nullptr;
  engine::EditBox* m_editBox = nullptr;
  engine::ui::TouchGroup* m_shield = nullptr;
};
