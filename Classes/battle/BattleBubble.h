// BattleBubble: the bubbles beside one lane of the field telling which
// enemy classes stand in it and how many, up to three groups; a touch on a
// bubble shows a short tip on that class and closes the other lanes' tips.
#pragma once
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class Label;
class LabelBMFont;
}
class RowEmbattleInfo;

class BattleBubble : public engine::ui::Widget {
 public:
  static constexpr int kBubbles = 3;
  static constexpr const char* kTouchEvent = "battle_bubble_touch_event";

  static BattleBubble* create();
  ~BattleBubble() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void load(const RowEmbattleInfo& lane);
  // Null past the third bubble.
  engine::ui::ImageView* getBubble(int i) const;
  void resetClassTip();

  engine::ui::Widget* getTip() const { return m_tipBg; }
  engine::ui::Label* getTipLabel() const { return m_tipLabel; }
  engine::ui::LabelBMFont* getCountLabel(int i) const { return m_counts[i]; }

 private:
  void onBubbleTouched(engine::Ref* sender, engine::ui::TouchEventType type);

  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_bubbles[kBubbles] = {};
  engine::ui::ImageView* m_classes[kBubbles] = {};
  engine::ui::LabelBMFont* m_counts[kBubbles] = {};
  engine::ui::Widget* m_tipBg = nullptr;
  engine::ui::Label* m_tipLabel = nullptr;
  float m_firstX = 0;
  float m_firstY = 0;
};
