// CommonPopUpView: the generic alert. A title, a message, one or two
// buttons in one of three modes, optionally one or two cost lines (an object
// icon with " x<count>"), and a target whose member callback learns which
// button was pressed (by the button's tag). The target is held while the
// dialog is on stage, the only time it can be called.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelBMFont;
class Layout;
}  // namespace ui
}  // namespace engine

class CommonPopUpView;

typedef void (engine::Ref::*SEL_PopUpButton)(engine::Node* button, CommonPopUpView* dialog);
template <class T>
SEL_PopUpButton popupselector(void (T::*method)(engine::Node*, CommonPopUpView*)) {
  return static_cast<SEL_PopUpButton>(method);
}

enum AlertMode {
  kAlertModeOk = 0,
  kAlertModeOkCancel = 1,
  kAlertModeClose = 2,
};

enum ButtonTag {
  kButtonTagOk = 0,
  kButtonTagCancel = 1,
  kButtonTagClose = 2,
};

class CommonPopUpView : public PopUpAnimationLayer {
 public:
  ZR_POPUP_CREATE_FUNC(CommonPopUpView, "CommonPopUpView")
  ~CommonPopUpView() override;

  bool initWithFile(const char* stem) override;
  void onPopUpWillShow() override;
  void onPopUpDidHide() override;

  void onEnter() override;
  void onExit() override;

  void setup(const char* message, const char* title, int mode, engine::Ref* target, SEL_PopUpButton callback,
             bool hide);
  void setupCost(const char* message, int objId, int count, engine::Ref* target, SEL_PopUpButton callback);
  void setupCost(const char* message, int objId1, int count1, int objId2, int count2, engine::Ref* target,
                 SEL_PopUpButton callback);
  void setupMsg(const char* text);
  void setBrownStyle();
  void setupButtonText(const char* t1, const char* t2, const char* t3);
  void setupButtonTexture(const char* f1, const char* f2, const char* f3);
  void setupLabelFnt(const char* f1, const char* f2, const char* f3);
  void setButtonMode(int a, int b, int c);
  void setLabelText(engine::ui::Button* button, engine::ui::LabelBMFont* label, int tag);

  void onButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  engine::ui::Label* getTitleLabel() const { return m_titleLabel; }
  engine::ui::Label* getMessageLabel() const { return m_messageLabel; }
  engine::ui::Button* getButton(int index) const;
  engine::ui::LabelBMFont* getButtonLabel(int index) const;
  engine::ui::Layout* getCustomPanel() const { return m_customPanel; }
  engine::Ref* getTarget() const { return m_target; }

 protected:
  void setTarget(engine::Ref* target);
  // A cost line's icon and count, both added to the custom panel.
  void addCostLine(int objId, int count, engine::ui::ImageView*& icon, engine::ui::Label*& countLabel);
  engine::ui::Label* addCostMessage(const char* message);

  engine::ui::Label* m_titleLabel = nullptr;
  engine::ui::Label* m_messageLabel = nullptr;
  engine::ui::Button* m_buttons[3] = {nullptr, nullptr, nullptr};
  engine::ui::LabelBMFont* m_labels[3] = {nullptr, nullptr, nullptr};
  engine::ui::ImageView* m_bgImg = nullptr;
  engine::ui::Layout* m_customPanel = nullptr;
  engine::Ref* m_target = nullptr;
  SEL_PopUpButton m_callback = nullptr;
  bool m_hideOnPress = true;

 private:
  bool m_targetHeld = false;
};
