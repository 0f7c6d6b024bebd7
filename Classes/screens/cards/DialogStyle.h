// DialogStyle: the looks the card dialogs share (title, buttons, texts).
#pragma once

class PopUpAnimationLayer;

namespace DialogStyle {
// "title_label" in the card dialogs' title look showing the key's text.
void title(PopUpAnimationLayer* dialog, const char* key);
// A dialog button in the brown-on-plate look with its label's text.
void button(PopUpAnimationLayer* dialog, const char* button, const char* label, const char* key);
// A text in the dialog's body look (colour type 2, bold 0.3 unless given).
void text(PopUpAnimationLayer* dialog, const char* name, const char* key, float size, bool colour);
}  // namespace DialogStyle
