// FriendRowMount: the parts every friend row mounts alike: its layout's root,
// the two action buttons, the head frame with its masked head, and the name
// and level labels' look.
#pragma once
#include "engine/Geometry.h"

namespace engine {
namespace ui {
class Button;
class Widget;
}  // namespace ui
}  // namespace engine
class MaskSprite;

struct FriendRowMount {
  engine::ui::Widget* root = nullptr;
  engine::ui::Button* button1 = nullptr;
  engine::ui::Button* button2 = nullptr;
  engine::ui::Widget* headFrame = nullptr;
  MaskSprite* head = nullptr;

  // Mounts `layout` on `owner`, sized `size`; false when the layout, a button
  // or the head frame is missing.
  bool mount(engine::ui::Widget* owner, const char* layout, const engine::Size& size, const char* nameFont,
             int nameSize);
};
