/*
 * Finds the entry point from the length of the tangent and its angle to the line between slot and
 * centre.
 */
#include "screens/cards/UpgradeFlight.h"

#include <cmath>

namespace UpgradeFlight {

engine::Vec2 entryPoint(const engine::Vec2& s, const engine::Vec2& t, float radius) {
  const double dx = t.x - s.x, dy = t.y - s.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (!(d > radius) || !std::isfinite(d)) return t;
  // Example: s (0,0), t (50,0) and radius 40 give g = 30 and sin a = 0.8, so the first branch
  // returns (18,24), which is 40 away from t.
  const double g = std::sqrt(d * d - static_cast<double>(radius) * radius);
  const double a = std::asin(radius / d);
  const double b = std::atan2(std::fabs(dy), std::fabs(dx));
  double x, y;
  if (t.x > s.x) {
    if (t.y + radius > s.y) {
      x = s.x + g * std::cos(b + a);
      y = s.y + g * std::sin(b + a);
    } else {
      x = s.x + g * std::cos(b - a);
      y = s.y - g * std::sin(b - a);
    }
  } else if (t.y - radius > s.y) {
    x = s.x - g * std::cos(b - a);
    y = s.y + g * std::sin(b - a);
  } else {
    x = s.x - g * std::cos(b + a);
    y = s.y - g * std::sin(b + a);
  }
  return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace UpgradeFlight
