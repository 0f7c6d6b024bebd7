/*
 * Treats alpha like the other three components and lets results leave 0..1; colorByte is where the
 * range is enforced.
 */
#include "animation/ZRColor.h"

namespace zr::animation {

using engine::Color4F;

Color4F colorAdd(const Color4F& a, const Color4F& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

Color4F colorMult(const Color4F& a, const Color4F& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color4F colorScale(const Color4F& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

Color4F colorLerp(const Color4F& a, const Color4F& b, float t) {
  return colorAdd(colorScale(a, 1 - t), colorScale(b, t));
}

uint8_t colorByte(float component) {
  // Negated so that NaN, which fails every comparison, also gives 0.
  if (!(component > 0)) return 0;
  if (component >= 1) return 255;
  return static_cast<uint8_t>(component * 255);
}

}  // namespace zr::animation
