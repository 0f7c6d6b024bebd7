// ZRSplineInterp: a cubic Bezier easing curve from (0, 0) to (1, 1) through
// two control points, shared through a cache keyed by its text so that
// thousands of eased keys hold few curves.
#pragma once
#include <string>

#include "animation/ZRInterp.h"
#include "engine/Geometry.h"

namespace engine {
class Dictionary;
}

namespace zr::animation {

class ZRSplineInterp : public ZRInterp {
 public:
  // Key "{%.3f,%.3f} {%.3f,%.3f}": numbers agreeing to three decimals share a curve.
  static ZRSplineInterp* interp(float x1, float y1, float x2, float y2);
  // "{x1,y1} {x2,y2}"; a text with fewer than two points (or unreadable
  // numbers) gives null: such a key holds its values.
  static ZRSplineInterp* interp(const std::string& text);
  static void Purge();

  ZRSplineInterp(float x1, float y1, float x2, float y2);
  // The curve parameter at which the curve's x equals x.
  double conventX2Time(double x) const;
  float getFactorWithStart(int startTime, int endTime, float frame) override;

  static engine::Dictionary* tires;

 private:
  engine::Vec2 m_p1, m_p2, m_p0, m_p3;
};

}  // namespace zr::animation
