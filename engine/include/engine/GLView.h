// GLView: the window as the engine sees it: its frame size in pixels, the
// design resolution the game lays out in, and how one maps onto the other.
// Headless, it only does the arithmetic (touch conversion, viewport).
#pragma once
#include "engine/Geometry.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

class GLView {
 public:
  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return m_frameSize; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return m_designSize; }
  ResolutionPolicy getResolutionPolicy() const { return m_policy; }

  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  void setScaleX(float s) { m_scaleX = s; }
  void setScaleY(float s) { m_scaleY = s; }
  const Rect& getViewPortRect() const { return m_viewPort; }
  void setViewPortInPoints(float x, float y, float w, float h);
  void setViewPortRect(const Rect& pixels) { m_viewPort = pixels; }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  // Window pixels (origin top left) to design coordinates (origin bottom left).
  Vec2 convertFromFrame(const Vec2& pixel) const;

 private:
  void update();

  Size m_frameSize{960, 640};
  Size m_designSize{960, 640};
  ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
  float m_scaleX = 1, m_scaleY = 1;
  Rect m_viewPort{0, 0, 960, 640};
};

}  // namespace engine
