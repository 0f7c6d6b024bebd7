// CombatValuePanel: the one panel that counts the player's combat value up
// whenever it grows (about 60 frames from start to target), then hides
// after a second. A new highest value also triggers the rank-change check.
#pragma once
#include "engine/Node.h"

namespace engine {
namespace ui {
class ImageView;
class LabelBMFont;
class Widget;
}  // namespace ui
}  // namespace engine

class CombatValuePanel : public engine::Node {
 public:
  static constexpr int kHideActionTag = 0x4356;

  static CombatValuePanel* create();
  ~CombatValuePanel() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  void loadCombatValue(int value, bool animated);
  void reset();
  engine::ui::Widget* getRootView() const { return m_rootView; }
  engine::ui::LabelBMFont* getValueLabel() const { return m_value; }
  int getStartValue() const { return m_startValue; }
  int getShownValue() const { return m_shownValue; }
  int getTargetValue() const { return m_targetValue; }

 private:
  engine::ui::Widget* m_rootView = nullptr;
  engine::ui::ImageView* m_bg = nullptr;
  engine::ui::ImageView* m_light = nullptr;
  engine::ui::LabelBMFont* m_value = nullptr;
  int m_startValue = 0;
  int m_shownValue = 0;
  int m_targetValue = 0;
};
