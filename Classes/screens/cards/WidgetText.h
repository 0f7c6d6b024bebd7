// WidgetText: the text of a label widget of either kind (TrueType or bitmap
// font), as the card widgets' layouts have them, and a sprite's picture.
#pragma once
#include <string>

namespace engine {
class Sprite;
}
namespace engine::ui {
class Widget;
}

namespace WidgetText {
void set(engine::ui::Widget* label, const std::string& text);
std::string get(const engine::ui::Widget* label);
// "x%d", hidden at 0.
void setCount(engine::ui::Widget* label, int count);
// A plain sprite shows another picture; false (unchanged) when it cannot load.
bool setSpriteFile(engine::Sprite* sprite, const std::string& file);
}  // namespace WidgetText
