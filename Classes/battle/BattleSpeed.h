// The battle's presentation clock: how much faster than real time the field
// plays (the rules' battle speed, at least 1), and the frame rate of an
// effect animation that has to fit a given duration at that speed.
#pragma once
#include <algorithm>

#include "animation/ZRAnimation.h"
#include "animation/ZRCharaInst.h"
#include "battle/rules/GameLogic.h"

inline float battleSpeedFactor() { return static_cast<float>(std::max(GetGameLogic()->getBattleSpeed(), 1)); }

// The default rate, or frame count / duration when a duration is given; both
// times the battle speed.
inline float battleFps(const zr::animation::ZRAnimation* animation, float duration) {
  float fps = zr::animation::ZRCharaInst::s_default_fps;
  if (duration != 0 && animation) fps = animation->getLength() / duration;
  return fps * battleSpeedFactor();
}
