// UpgradeFlight: where a material flying into the main card enters its
// circle: the tangent point from the slot to a circle round the card's
// centre, on the side the flight turns from.
#pragma once
#include "engine/Geometry.h"

namespace UpgradeFlight {
constexpr float kRadius = 40.0f;
// The entry point from s towards t; a slot on or inside the circle (no
// tangent exists) flies straight to t.
engine::Vec2 entryPoint(const engine::Vec2& s, const engine::Vec2& t, float radius = kRadius);
}  // namespace UpgradeFlight
