// Colour arithmetic of the animation runtime: four-float colours in 0..1
// summed, multiplied, scaled and blended, and turned into bytes.
#pragma once
#include <cstdint>

#include "engine/Geometry.h"

namespace zr::animation {

engine::Color4F colorAdd(const engine::Color4F& a, const engine::Color4F& b);
engine::Color4F colorMult(const engine::Color4F& a, const engine::Color4F& b);
engine::Color4F colorScale(const engine::Color4F& c, float s);
engine::Color4F colorLerp(const engine::Color4F& a, const engine::Color4F& b, float t);
// A component as a byte: clamped to 0..1 first (an easing curve may
// overshoot, a file may hold anything) and NaN as 0, then times 255, truncated.
uint8_t colorByte(float component);

}  // namespace zr::animation
