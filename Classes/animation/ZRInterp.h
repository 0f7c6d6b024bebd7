// ZRInterp: an easing curve between two keys of a layer, giving the factor
// (0 at the start key, 1 at the end key) that blends a channel's two values.
#pragma once
#include "engine/Ref.h"

namespace zr::animation {

class ZRInterp : public engine::Ref {
 public:
  virtual float getFactorWithStart(int startTime, int endTime, float frame) = 0;
};

}  // namespace zr::animation
