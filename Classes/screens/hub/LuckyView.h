// LuckyView: the battle lucky meter shown on the world map and the level
// screen: the points over the full mark, a bar, and, once full, a touchable
// bar that explains what a full meter does.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class Label;
class LoadingBar;
}  // namespace ui
}  // namespace engine

class LuckyView : public engine::ui::Widget {
 public:
  static constexpr int kFullLucky = 200;

  static LuckyView* create();
  bool init() override;
  void refresh();
  void onInfoTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  engine::ui::LoadingBar* getBar() const { return m_bar; }
  engine::ui::Label* getLabel() const { return m_label; }
  engine::ui::Button* getAddButton() const { return m_addBtn; }

 private:
  engine::ui::LoadingBar* m_bar = nullptr;
  engine::ui::Label* m_label = nullptr;
  engine::ui::Button* m_addBtn = nullptr;
};
