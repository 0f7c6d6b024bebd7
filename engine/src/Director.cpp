#include "engine/Director.h"

#include "engine/AutoreleasePool.h"
#include "engine/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
  static Director* director = new Director;
  return director;
}

Director::Director() : m_scheduler(new Scheduler) {}

void Director::mainLoop(float dt) {
  m_deltaTime = dt;
  ++m_totalFrames;
  if (!m_paused) m_scheduler->update(dt);
  AutoreleasePool::getInstance()->clear();
}

}  // namespace engine
