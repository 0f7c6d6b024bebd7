// Eases: wrap an interval action and reshape its progress curve.
#pragma once
#include "engine/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // The eased progress for t in 0..1.
  virtual float ease(float t) const { return t; }
  ActionInterval* getInnerAction() const { return m_inner; }

 protected:
  bool initWithAction(ActionInterval* action);
  ActionInterval* m_inner = nullptr;
};

// The curves, for t in 0..1. Rate curves: t^rate, t^(1/rate), and the two
// halves joined. Back curves pull back (in) or shoot past (out) by the
// classic overshoot factor 1.70158.
namespace curve {
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float exponentialOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
}  // namespace curve

// An ease along a fixed curve.
template <float (*Curve)(float)>
class CurveEase : public ActionEase {
 public:
  static CurveEase* create(ActionInterval* action) {
    auto* e = new CurveEase;
    e->initWithAction(action);
    e->autorelease();
    return e;
  }
  float ease(float t) const override { return Curve(t); }
};

// An ease along a curve of a rate.
template <float (*Curve)(float, float)>
class RateEase : public ActionEase {
 public:
  static RateEase* create(ActionInterval* action, float rate) {
    auto* e = new RateEase;
    e->initWithAction(action);
    e->m_rate = rate;
    e->autorelease();
    return e;
  }
  float ease(float t) const override { return Curve(t, m_rate); }

 private:
  float m_rate = 1;
};

using EaseIn = RateEase<curve::in>;
using EaseOut = RateEase<curve::out>;
using EaseInOut = RateEase<curve::inOut>;
using EaseSineIn = CurveEase<curve::sineIn>;
using EaseSineOut = CurveEase<curve::sineOut>;
using EaseExponentialOut = CurveEase<curve::exponentialOut>;
using EaseBackIn = CurveEase<curve::backIn>;
using EaseBackOut = CurveEase<curve::backOut>;
using EaseBackInOut = CurveEase<curve::backInOut>;
using EaseBounceIn = CurveEase<curve::bounceIn>;
using EaseBounceOut = CurveEase<curve::bounceOut>;
using EaseBounceInOut = CurveEase<curve::bounceInOut>;

}  // namespace engine
