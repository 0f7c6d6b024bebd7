// StrengthView: the stamina bar: current over maximum, the fill percentage,
// the recovery countdown and an "add" button that buys stamina (or tells
// why it cannot).
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class LabelBMFont;
class LoadingBar;
}  // namespace ui
}  // namespace engine
class CommonPopUpView;

class StrengthView : public engine::ui::Widget {
 public:
  static StrengthView* create();
  bool init() override;

  void refresh();
  // The hub's place of the add button.
  void setTownSpecical();
  void onAddTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onBuyStrengthConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onSeeVipConfirm(engine::Node* button, CommonPopUpView* dialog);

  engine::ui::LoadingBar* getBar() const { return m_bar; }
  engine::ui::LabelBMFont* getLabel1() const { return m_label1; }
  engine::ui::LabelBMFont* getLabel2() const { return m_label2; }
  engine::ui::LabelBMFont* getTimer() const { return m_timer; }
  engine::ui::Button* getAddButton() const { return m_addBtn; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::LoadingBar* m_bar = nullptr;
  engine::ui::LabelBMFont* m_label1 = nullptr;
  engine::ui::LabelBMFont* m_label2 = nullptr;
  engine::ui::LabelBMFont* m_timer = nullptr;
  engine::ui::ImageView* m_img = nullptr;
  engine::ui::Button* m_addBtn = nullptr;
};
