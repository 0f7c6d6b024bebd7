/*
 * Drives an instance through time: the constructor turns the length in frames into a duration,
 * startWithTarget arms one cycle, and step gives the instance the frame for the elapsed time. The
 * end is reported once per start, and the count of ended cycles runs on across restarts.
 */
#include "animation/ZRAnimate.h"

#include <algorithm>
#include <cmath>

#include "animation/ZRAnimation.h"
#include "animation/ZRCharaInst.h"

namespace zr::animation {

namespace {

float saneFps(float fps) { return (std::isfinite(fps) && fps > 0) ? fps : 30.0f; }

}  // namespace

ZRAnimate* ZRAnimate::create(ZRAnimation* animation, float startTime, float fps) {
  auto* a = new ZRAnimate(animation, startTime, fps);
  a->autorelease();
  return a;
}

ZRAnimate::ZRAnimate(ZRAnimation* animation, float startTime, float fps)
    : m_fps(saneFps(fps)), m_startTime(std::isfinite(startTime) ? startTime : 0) {
  engine::safeAssign(m_animation, animation);
  int length = animation ? std::max(animation->getLength(), 1) : 1;
  initWithDuration(static_cast<float>(length / static_cast<double>(m_fps)));
}

ZRAnimate::~ZRAnimate() { engine::safeRelease(m_animation); }

void ZRAnimate::setAnima(ZRAnimation* animation) { engine::safeAssign(m_animation, animation); }

void ZRAnimate::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  m_firstTick = true;
  m_endPending = true;
}

void ZRAnimate::step(float dt) {
  auto* inst = dynamic_cast<ZRCharaInst*>(m_target);
  if (!inst) return;
  if (m_firstTick) {
    m_firstTick = false;
    // The first step lands exactly on the start time and leaves dt out: 0.5 seconds at 30 frames
    // per second is frame 15.
    m_elapsed = m_startTime;
  } else {
    m_elapsed += dt;
  }
  // The observer may stop this action or destroy the instance from the
  // end report: both stay alive until this step is over.
  retain();
  inst->retain();
  inst->setDeltaTime(dt);
  inst->setAni(m_animation, static_cast<float>(m_elapsed * m_fps));
  if (m_endPending && isDone()) {
    m_endPending = false;
    bool destroy = false;
    if (m_repeatNumber != 0) {
      ++m_cycles;
      // With a repeat number of 3 the third end may destroy the instance; 0 means no counting, so
      // destruction is never asked for.
      if (m_cycles == static_cast<int>(m_repeatNumber)) destroy = m_autoDestroy;
    }
    inst->onAnimationEnd(destroy);
  }
  inst->release();
  release();
}

}  // namespace zr::animation
