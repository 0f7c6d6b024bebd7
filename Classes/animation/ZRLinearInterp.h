// ZRLinearInterp: the straight-line easing, one shared stateless instance.
#pragma once
#include "animation/ZRInterp.h"

namespace zr::animation {

class ZRLinearInterp : public ZRInterp {
 public:
  static ZRLinearInterp* Interp();
  static void Purge();
  // Keys at the same time (a file may repeat one) give 0: the start key holds.
  float getFactorWithStart(int startTime, int endTime, float frame) override;

  static ZRLinearInterp* s_instance;
};

}  // namespace zr::animation
