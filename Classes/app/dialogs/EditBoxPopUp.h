// EditBoxPopUp: a dialog around one edit box placed over the layout's
// "input_bg" field. A full-window shield below the widgets and the box
// swallows the other touches, and the box shows only once the panel has
// finished animating in.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/EditBox.h"

namespace engine::ui {
class TouchGroup;
}

class EditBoxPopUp : public PopUpAnimationLayer, public engine::EditBoxDelegate {
 public:
  static constexpr int kShieldPriority = -68;
  static constexpr int kEditBoxPriority = -69;
  static constexpr int kMaxChars = 8;

  void onPopUpWillShow() override;
  void onPopUpDidShow() override;
  void onPopUpDidHide() override;
  void editBoxReturn(engine::EditBox* box) override {}

  engine::EditBox* getEditBox() const { return m_editBox; }

 protected:
  // Touches reach the widgets (-70) and the edit box (-69) before the
  // shield (-68) swallows the rest.
  void addTouchShield();
  // The box, sized as "input_bg", in the font given, centred, at most
  // kMaxChars long; false when it cannot be made.
  bool addEditBox(const char* font, float fontSize);
  // The point of "input_bg" at (fx, fy) of its size where the shown panel
  // (scale 1) puts it, in this layer's space; false without the field.
  bool inputFieldPoint(float fx, float fy, engine::Vec2* at);

  engine::EditBox* m_editBox = nullptr;
  engine::ui::TouchGroup* m_shield = nullptr;
};
