// TutorialSubView3: the tutorial battle's callout framing the enemy: a frame, a pointer line and a title.
#pragma once
#include "engine/ui/Widget.h"

namespace engine::ui {
class Label;
}

class TutorialSubView3 : public engine::ui::Widget {
 public:
  static TutorialSubView3* create();
  bool init() override;
  engine::ui::Label* getLabel() const { return m_label; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Label* m_label = nullptr;
};
