// DialogStyle: the looks the card dialogs share (title, buttons, texts).
#pragma once
#include <cstddef>

#include "engine/ui/Widget.h"

class PopUpAnimationLayer;

namespace DialogStyle {
// "title_label" in the card dialogs' title look showing the key's text.
void title(PopUpAnimationLayer* dialog, const char* key);
// A dialog button in the brown-on-plate look with its label's text.
void button(PopUpAnimationLayer* dialog, const char* button, const char* label, const char* key);
// A text in the dialog's body look (colour type 2, bold 0.3 unless given).
void text(PopUpAnimationLayer* dialog, const char* name, const char* key, float size, bool colour);
// The message dialogs' common "title_label" and their "message_label" showing the key's text.
void message(PopUpAnimationLayer* dialog, const char* key);

// A dialog button, its label, the label's text key and the button's handler.
template <class Dialog>
struct ButtonRow {
  const char* button;
  const char* label;
  const char* key;
  void (Dialog::*handler)(engine::Ref*, engine::ui::TouchEventType);
};
// Styles and binds the rows' buttons; false when one of them is missing.
bool bind(PopUpAnimationLayer* dialog, const char* button, const char* label, const char* key,
          engine::ui::SEL_TouchEvent handler);
template <class Dialog, std::size_t N>
bool buttons(Dialog* dialog, const ButtonRow<Dialog> (&rows)[N]) {
  for (const ButtonRow<Dialog>& r : rows) {
    if (!bind(dialog, r.button, r.label, r.key, static_cast<engine::ui::SEL_TouchEvent>(r.handler))) return false;
  }
  return true;
}
}  // namespace DialogStyle
