// DropItemMapView: one level that drops an item, on the item dialog's drop
// strip: "big-level" name, the mode's difficulty picture, the level's state
// or plays left, a star when complete; its button's tag is the map id.
#pragma once
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
}

class DropItemMapView : public engine::ui::Widget {
 public:
  static constexpr float kWidth = 115;

  static DropItemMapView* create();
  bool init() override;

  void load(int mapId);
  void setTouchEnabled(bool on) override;
  void setCallBack(engine::Ref* target, engine::ui::SEL_TouchEvent handler);
  engine::ui::Button* getButton() const { return m_button; }
  engine::ui::Widget* getDescLabel() const { return m_desc; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Button* m_button = nullptr;
  engine::ui::Widget* m_name = nullptr;
  engine::ui::Widget* m_desc = nullptr;
  engine::ui::Widget* m_image = nullptr;
  engine::ui::Widget* m_star = nullptr;
};
