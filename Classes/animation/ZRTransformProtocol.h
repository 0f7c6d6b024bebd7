// ZRTransformProtocol: an attached node that takes its layer's transform
// whole instead of a position, scale and skew made from it.
#pragma once
#include "engine/Geometry.h"

namespace zr::animation {

class ZRTransformProtocol {
 public:
  virtual ~ZRTransformProtocol() = default;
  virtual void setLayerTransform(const engine::AffineTransform& transform) = 0;
};

}  // namespace zr::animation
