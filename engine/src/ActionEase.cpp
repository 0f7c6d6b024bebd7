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

#define ZR_EASE_CREATE(Name)                    \
  Name* Name::create(ActionInterval* action) {  \
    auto* e = new Name;                         \
    e->initWithAction(action);                  \
    e->autorelease();                           \
    return e;                                   \
  }

#define ZR_EASE_CREATE_RATE(Name)                           \
  Name* Name::create(ActionInterval* action, float rate) {  \
    auto* e = new Name;                                     \
    e->initWithAction(action);                              \
    e->m_rate = rate;                                       \
    e->autorelease();                                       \
    return e;                                               \
  }

ZR_EASE_CREATE_RATE(EaseIn)
ZR_EASE_CREATE_RATE(EaseOut)
ZR_EASE_CREATE_RATE(EaseInOut)
ZR_EASE_CREATE(EaseSineIn)
ZR_EASE_CREATE(EaseSineOut)
ZR_EASE_CREATE(EaseExponentialOut)
ZR_EASE_CREATE(EaseBackIn)
ZR_EASE_CREATE(EaseBackOut)
ZR_EASE_CREATE(EaseBackInOut)
ZR_EASE_CREATE(EaseBounceIn)
ZR_EASE_CREATE(EaseBounceOut)
ZR_EASE_CREATE(EaseBounceInOut)

float EaseIn::ease(float t) const { return std::pow(t, m_rate); }
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / m_rate); }

float EaseInOut::ease(float t) const {
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, m_rate);
  return 1.0f - 0.5f * std::pow(2 - t, m_rate);
}

float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kHalfPi); }
float EaseSineOut::ease(float t) const { return std::sin(t * kHalfPi); }
float EaseExponentialOut::ease(float t) const { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }

float EaseBackIn::ease(float t) const { return t * t * ((kOvershoot + 1) * t - kOvershoot); }

float EaseBackOut::ease(float t) const {
  t -= 1;
  return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

float EaseBackInOut::ease(float t) const {
  const float s = kOvershoot * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

float EaseBounceIn::bounce(float t) {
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

float EaseBounceIn::ease(float t) const { return 1 - bounce(1 - t); }
float EaseBounceOut::ease(float t) const { return EaseBounceIn::bounce(t); }

float EaseBounceInOut::ease(float t) const {
  if (t < 0.5f) return (1 - EaseBounceIn::bounce(1 - t * 2)) * 0.5f;
  return EaseBounceIn::bounce(t * 2 - 1) * 0.5f + 0.5f;
}

}  // namespace engine
