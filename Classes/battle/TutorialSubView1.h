// TutorialSubView1: the tutorial battle's callout with a circle, a pointer
// line, a title and a description, laid out for one of eight topics.
#pragma once
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class Label;
}

class TutorialSubView1 : public engine::ui::Widget {
 public:
  static TutorialSubView1* create();
  bool init() override;
  // Types outside 0..7 change nothing.
  void setType(int type);
  // Once placed: a title or description that would run past the window's
  // side slides in just enough to be read; the circle and line stay.
  void keepTextsInWindow();

  engine::ui::Label* getTitleLabel() const { return m_title; }
  engine::ui::Label* getDescLabel() const { return m_desc; }
  engine::ui::ImageView* getLine() const { return m_line; }
  engine::ui::ImageView* getCircle() const { return m_circle; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Label* m_title = nullptr;
  engine::ui::Label* m_desc = nullptr;
  engine::ui::ImageView* m_line = nullptr;
  engine::ui::ImageView* m_circle = nullptr;
};
