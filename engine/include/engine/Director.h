// Director: owns the frame. mainLoop(dt) advances exactly one frame by an
// explicit dt (the host picks it; tests step frames themselves), then drains
// the autorelease pool.
#pragma once
#include <cstdint>

namespace engine {

class Scheduler;

class Director {
 public:
  static Director* getInstance();

  void mainLoop(float dt);

  Scheduler* getScheduler() const { return m_scheduler; }
  uint64_t getTotalFrames() const { return m_totalFrames; }
  float getDeltaTime() const { return m_deltaTime; }
  // Seconds per frame the host is asked to run at.
  void setAnimationInterval(double interval) { m_animationInterval = interval; }
  double getAnimationInterval() const { return m_animationInterval; }

  // Paused: frames still drain the pool, the scheduler does not run.
  void pause() { m_paused = true; }
  void resume() { m_paused = false; }
  bool isPaused() const { return m_paused; }

 private:
  Director();

  Scheduler* m_scheduler;
  uint64_t m_totalFrames = 0;
  float m_deltaTime = 0;
  double m_animationInterval = 1.0 / 60;
  bool m_paused = false;
};

}  // namespace engine
