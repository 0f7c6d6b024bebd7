/*
 * Maps a fixed design resolution onto a window frame of another size. Changing the frame or the
 * design size recomputes the scales and the viewport in update, and the visible area and touch
 * conversion are derived from those.
 */
#include "engine/GLView.h"

#include <algorithm>

namespace engine {

void GLView::setFrameSize(float width, float height) {
  m_frameSize = Size(width, height);
  update();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // Zero or negative sizes are refused because update divides by them.
  if (width <= 0 || height <= 0) return;
  m_designSize = Size(width, height);
  m_policy = policy;
  update();
}

void GLView::update() {
  float sx = m_frameSize.width / m_designSize.width;
  float sy = m_frameSize.height / m_designSize.height;
  // Frame 1920x1080 with design 960x640 gives scales 2 and 1.6875. ShowAll takes 1.6875, leaving a
  // 1620 wide viewport with bars of 150 at each side; NoBorder takes 2, giving a 1280 high
  // viewport that starts at -100.
  switch (m_policy) {
    case ResolutionPolicy::ExactFit: break;
    case ResolutionPolicy::NoBorder: sx = sy = std::max(sx, sy); break;
    case ResolutionPolicy::ShowAll: sx = sy = std::min(sx, sy); break;
    case ResolutionPolicy::FixedHeight: sx = sy; break;
    case ResolutionPolicy::FixedWidth: sy = sx; break;
  }
  m_scaleX = sx;
  m_scaleY = sy;
  float w = m_designSize.width * sx, h = m_designSize.height * sy;
  m_viewPort = Rect((m_frameSize.width - w) / 2, (m_frameSize.height - h) / 2, w, h);
}

void GLView::setViewPortInPoints(float x, float y, float w, float h) {
  m_viewPort = Rect(x * m_scaleX, y * m_scaleY, w * m_scaleX, h * m_scaleY);
}

Size GLView::getVisibleSize() const {
  // In the NoBorder case above, 960x540 of the design stays visible, starting at (0, 50).
  if (m_policy == ResolutionPolicy::NoBorder) {
    return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
  }
  return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const {
  if (m_policy == ResolutionPolicy::NoBorder) {
    Size v = getVisibleSize();
    return Vec2((m_designSize.width - v.width) / 2, (m_designSize.height - v.height) / 2);
  }
  return Vec2();
}

Vec2 GLView::convertFromFrame(const Vec2& pixel) const {
  float x = (pixel.x - m_viewPort.origin.x) / m_scaleX;
  // Frame pixels count down from the top and design points up from the bottom, hence the flip.
  // Pixel y 0 in that case gives (1080 + 100) / 2 = 590, the top of the visible area.
  float y = (m_frameSize.height - pixel.y - m_viewPort.origin.y) / m_scaleY;
  return Vec2(x, y);
}

}  // namespace engine
