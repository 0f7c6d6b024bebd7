// ZRAnimate: the play action of an animation instance: it advances the
// frame from the start time at the given rate, hands each frame to the
// instance and reports the end of every cycle (with the destruction the last
// counted cycle may ask for).
#pragma once
#include "engine/ActionInterval.h"

namespace zr::animation {

class ZRAnimation;

class ZRAnimate : public engine::ActionInterval {
 public:
  // Autoreleased. A rate that is not positive (or not finite) plays at the
  // default 30 frames per second; an empty animation lasts one frame.
  static ZRAnimate* create(ZRAnimation* animation, float startTime, float fps);
  ZRAnimate(ZRAnimation* animation, float startTime, float fps);
  ~ZRAnimate() override;

  void startWithTarget(engine::Node* target) override;
  void step(float dt) override;
  virtual unsigned getRepeatNumber() const { return m_repeatNumber; }
  virtual void setRepeatNumber(unsigned n) { m_repeatNumber = n; }
  virtual bool getAutoDestroy() const { return m_autoDestroy; }
  virtual void setAutoDestroy(bool flag) { m_autoDestroy = flag; }

  void setAnima(ZRAnimation* animation);
  ZRAnimation* getAnima() const { return m_animation; }
  float getFps() const { return m_fps; }
  int getCycles() const { return m_cycles; }

 private:
  ZRAnimation* m_animation = nullptr;
  float m_fps;
  float m_startTime;
  unsigned m_repeatNumber = 0;
  bool m_autoDestroy = false;
  int m_cycles = 0;
  bool m_endPending = false;
  bool m_firstTick = true;
};

}  // namespace zr::animation
