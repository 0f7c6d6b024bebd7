// CellTouch: whether a touch falls on a widget of a table cell, in the
// widget's own space (its content rectangle).
#pragma once

namespace engine {
class Node;
class Touch;
}  // namespace engine

class CellTouch {
 public:
  // Null widget or touch: false. `visibleOnly` also needs the widget shown.
  static bool inside(const engine::Node* widget, const engine::Touch* touch, bool visibleOnly);
};
