// StarView: a row of up to five stars, aligned left, right or centred in its
// layout. A count of 0 hides every star.
#pragma once
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
}

class StarView : public engine::ui::Widget {
 public:
  static constexpr int kMaxStars = 5;
  enum Alignment { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

  static StarView* create();
  bool init() override;

  void loadStarNum(int n);
  void setAlignment(int alignment);
  void setSpacing(float spacing);
  void refresh();

  int getStarNum() const { return m_starNum; }
  int getAlignment() const { return m_alignment; }
  engine::ui::ImageView* getStar(int i) const { return i >= 0 && i < kMaxStars ? m_stars[i] : nullptr; }

 private:
  int m_starNum = 0;
  int m_alignment = kAlignLeft;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_stars[kMaxStars] = {};
  int m_spacing = 5;
};
