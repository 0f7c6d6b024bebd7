// RulePopUpKit: what the rule and help dialogs share: their title, their OK
// button (three ways of captioning it), the text label in their scroll
// view, the text assembled from localisation keys, and showing it from the
// top of the scroll view.
#pragma once
#include <string>
#include <vector>

class PopUpAnimationLayer;
namespace engine {
namespace ui {
class Label;
class ScrollView;
}  // namespace ui
}  // namespace engine

class RulePopUpKit {
 public:
  enum OkCaption {
    kCaptionLayoutLabel,  // the layout's "label_1"
    kCaptionAddedLabel,   // a new bitmap label in the green button font
    kCaptionLadder,       // "label_1" with the button's title styled
  };

  // Title, OK button and scroll view; the new text label, null when the
  // layout lacks the scroll view.
  static engine::ui::Label* setup(PopUpAnimationLayer* dialog, OkCaption caption,
                                  engine::ui::ScrollView** scroll);
  // A multi-line label as wide as the scroll view, added to it.
  static engine::ui::Label* createTextLabel(engine::ui::ScrollView* scroll);
  // Each key's text and a line break, then the further blank lines.
  static std::string assemble(const std::vector<std::string>& texts, int blankLines);
  static std::vector<std::string> keysOf(const std::string& prefix, int first, int last);
  static std::vector<std::string> localised(const std::vector<std::string>& keys);
  // Shows the text at the bottom of the inner container, sized to it, from the top.
  static void showText(engine::ui::ScrollView* scroll, engine::ui::Label* label, const std::string& text);
};
