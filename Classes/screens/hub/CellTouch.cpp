/*
 * Converts the touch point into the widget's own space and tests it against its content size, with
 * all four edges counted as inside.
 */
#include "screens/hub/CellTouch.h"

#include "engine/Node.h"
#include "engine/Touch.h"

bool CellTouch::inside(const engine::Node* widget, const engine::Touch* touch, bool visibleOnly) {
  if (!widget || !touch) return false;
  if (visibleOnly && !widget->isVisible()) return false;
  engine::Vec2 p = widget->convertToNodeSpace(touch->getLocation());
  engine::Size s = widget->getContentSize();
  return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}
