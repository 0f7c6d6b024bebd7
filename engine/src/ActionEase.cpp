/*
 * Reshapes the progress of an interval action by passing it through an easing curve. The wrapper
 * takes its duration from the inner action and runs the clock, so the inner action gets update
 * calls with eased values and is started and stopped together with the wrapper.
 */
#include "engine/ActionEase.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kOvershoot = 1.70158f;
constexpr float kHalfPi = 1.57079632679f;

}  // namespace

ActionEase::~ActionEase() { safeRelease(m_inner); }

bool ActionEase::initWithAction(ActionInterval* action) {
  safeAssign(m_inner, action);
  initWithDuration(action ? action->getDuration() : 0);
  return action != nullptr;
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (m_inner) m_inner->startWithTarget(target);
}

void ActionEase::stop() {
  if (m_inner) m_inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  if (m_inner) m_inner->update(ease(t));
}

namespace curve {

float in(float t, float rate) { return std::pow(t, rate); }
float out(float t, float rate) { return std::pow(t, 1.0f / rate); }

float inOut(float t, float rate) {
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, rate);
  return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t) { return 1 - std::cos(t * kHalfPi); }
float sineOut(float t) { return std::sin(t * kHalfPi); }
// At t = 1 the formula gives 1 - 2^-10, about 0.999, so the end is returned as exactly 1.
float exponentialOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }

// The result dips below 0 early on: t = 0.5 gives about -0.088, so the inner action must accept
// values outside 0 to 1.
float backIn(float t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); }

float backOut(float t) {
  t -= 1;
  return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

float backInOut(float t) {
  const float s = kOvershoot * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

// 7.5625 is 2.75 squared, so the first arc reaches 1 at t = 1/2.75. Later arcs shift t to their
// own centre and dip less: to 0.75, 0.9375 and 0.984375.
float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float bounceInOut(float t) {
  if (t < 0.5f) return (1 - bounceOut(1 - t * 2)) * 0.5f;
  return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

}  // namespace curve

}  // namespace engine
