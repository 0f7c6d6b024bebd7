/*
 * Gives the share of the time between two keys that has passed, through one instance made on first
 * use.
 */
#include "animation/ZRLinearInterp.h"

namespace zr::animation {

ZRLinearInterp* ZRLinearInterp::s_instance = nullptr;

ZRLinearInterp* ZRLinearInterp::Interp() {
  if (!s_instance) s_instance = new ZRLinearInterp;
  return s_instance;
}

void ZRLinearInterp::Purge() { engine::safeRelease(s_instance); }

float ZRLinearInterp::getFactorWithStart(int startTime, int endTime, float frame) {
  if (endTime == startTime) return 0;
  // Not clamped: keys at 10 and 20 give 0.5 at frame 15 and 1.5 at frame 25.
  return static_cast<float>((static_cast<double>(frame) - startTime) / (static_cast<double>(endTime) - startTime));
}

}  // namespace zr::animation
