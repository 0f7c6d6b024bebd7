// ChangeNicknamePopUpView: nickname entry with a random-name button and the
// change cost. The name comes from the messenger profile, else from the
// game data's pool of random names, else from a request for more names.
#pragma once
#include <string>

#include "app/dialogs/EditBoxPopUp.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class Label;
class Layout;
}  // namespace ui
}  // namespace engine

class ChangeNicknamePopUpView : public EditBoxPopUp {
 public:
  static constexpr const char* kRandomNickRoute = "gamelogic.userHandler.randomNick";
  static constexpr const char* kChangeNickRoute = "gamelogic.userHandler.changeNick";

  ZR_POPUP_CREATE_FUNC(ChangeNicknamePopUpView, "ChangeNickPopUpView")

  bool initWithFile(const char* stem) override;
  void addNotificationListener() override;
  void onEnter() override;
  void onExit() override;

  void onOkTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onCloseTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onRandomTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveRandomNick(engine::Ref* reply);
  void onReceiveChangeNick(engine::Ref* reply);

  engine::ui::Layout* getCostPanel() const { return m_costPanel; }

 private:
  // A pool name when the pool holds one, else a request for more (the box emptied).
  void fillFromPoolOrRequest();

  engine::ui::Label* m_title = nullptr;
  engine::ui::Button* m_ok = nullptr;
  engine::ui::Button* m_close = nullptr;
  engine::ui::Layout* m_costPanel = nullptr;
  engine::ui::Label* m_costValue = nullptr;
};
