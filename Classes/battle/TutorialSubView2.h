// TutorialSubView2: the tutorial battle's callout on class restraint: one centred line of text.
#pragma once
#include "engine/ui/Widget.h"

namespace engine::ui {
class Label;
}

class TutorialSubView2 : public engine::ui::Widget {
 public:
  static TutorialSubView2* create();
  bool init() override;
  engine::ui::Label* getLabel() const { return m_label; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Label* m_label = nullptr;
};
