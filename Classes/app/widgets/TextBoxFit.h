// TextBoxFit: puts a long text into a fixed box on a page. The text wraps at
// the box's width and its font shrinks a point at a time down to a floor;
// what still does not fit is cut, and the cut is shown with "...", so a
// reader never takes a shortened text for the whole. A box that scrolls
// takes only the shrinking and shows the whole text.
#pragma once
#include <string>

#include "engine/Geometry.h"

namespace engine::ui {
class Label;
}

class TextBoxFit {
 public:
  // Shows `text` in `label` within `room`, starting at `size` points and
  // going no smaller than `floor`. Whole lines give way first; a single
  // paragraph loses characters from its end. True when it fitted uncut.
  static bool fit(engine::ui::Label* label, const std::string& text, const engine::Size& room, float size,
                  float floor);
  // The first half of `fit`: wraps at the room's width and shrinks down to
  // `floor`, leaving the text whole. True when it fits the room's height.
  static bool shrink(engine::ui::Label* label, const std::string& text, const engine::Size& room, float size,
                     float floor);
};
