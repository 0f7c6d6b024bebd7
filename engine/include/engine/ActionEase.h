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

// t^rate, t^(1/rate), and the two halves joined.
class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* action, float rate);
  float ease(float t) const override;

 private:
  float m_rate = 1;
};

class EaseOut : public ActionEase {
 public:
  static EaseOut* create(ActionInterval* action, float rate);
  float ease(float t) const override;

 private:
  float m_rate = 1;
};

class EaseInOut : public ActionEase {
 public:
  static EaseInOut* create(ActionInterval* action, float rate);
  float ease(float t) const override;

 private:
  float m_rate = 1;
};

class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* create(ActionInterval* action);
  float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* create(ActionInterval* action);
  float ease(float t) const override;
};

class EaseExponentialOut : public ActionEase {
 public:
  static EaseExponentialOut* create(ActionInterval* action);
  float ease(float t) const override;
};

// Overshoots: back eases pull back (in) or shoot past (out) by the classic
// overshoot factor 1.70158.
class EaseBackIn : public ActionEase {
 public:
  static EaseBackIn* create(ActionInterval* action);
  float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* action);
  float ease(float t) const override;
};

class EaseBackInOut : public ActionEase {
 public:
  static EaseBackInOut* create(ActionInterval* action);
  float ease(float t) const override;
};

class EaseBounceIn : public ActionEase {
 public:
  static EaseBounceIn* create(ActionInterval* action);
  float ease(float t) const override;
  static float bounce(float t);
};

class EaseBounceOut : public ActionEase {
 public:
  static EaseBounceOut* create(ActionInterval* action);
  float ease(float t) const override;
};

class EaseBounceInOut : public ActionEase {
 public:
  static EaseBounceInOut* create(ActionInterval* action);
  float ease(float t) const override;
};

}  // namespace engine
