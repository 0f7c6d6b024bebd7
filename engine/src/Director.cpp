/*
 * Runs the frame loop and owns the change from one scene to the next. mainLoop first swaps in a
 * scene queued by replaceScene, then advances actions and scheduled updates unless paused, draws
 * the running scene and empties the autorelease pool. The running and the queued scene each hold
 * one reference, which passes from m_nextScene to m_runningScene at the swap.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/GLView.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

namespace engine {

// Defined with the caches (TextureCache.cpp).
void purgeEngineCaches();

Director* Director::getInstance() {
  static Director* director = new Director;
  return director;
}

Director::Director()
    : m_scheduler(new Scheduler),
      m_actionManager(new ActionManager),
      m_touchDispatcher(new TouchDispatcher),
      m_view(new GLView),
      m_defaultRenderer(new Renderer) {}

Size Director::getWinSize() const { return m_view->getDesignResolutionSize(); }
Size Director::getVisibleSize() const { return m_view->getVisibleSize(); }
Vec2 Director::getVisibleOrigin() const { return m_view->getVisibleOrigin(); }
Renderer* Director::getRenderer() const { return m_renderer ? m_renderer : m_defaultRenderer; }

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (m_runningScene) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  m_runningScene = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

// The change waits for the next mainLoop, so the running scene is not torn down inside its own
// callbacks. A second call before then replaces the queued scene, which never enters.
void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  safeAssign(m_nextScene, scene);
}

void Director::setNextScene() {
  Scene* next = m_nextScene;
  // Cleared before the callbacks below, so a replaceScene made from onExit or onEnter is kept for
  // the next frame.
  m_nextScene = nullptr;
  if (m_runningScene) {
    m_runningScene->onExitTransitionDidStart();
    m_runningScene->onExit();
    m_runningScene->cleanup();
    m_runningScene->release();
  }
  m_runningScene = next;  // keeps the reference m_nextScene held
  if (next) {
    next->onEnter();
    next->onEnterTransitionDidFinish();
  }
}

void Director::end() {
  safeRelease(m_nextScene);
  if (m_runningScene) {
    Scene* scene = m_runningScene;
    m_runningScene = nullptr;
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
    scene->release();
  }
}

void Director::drawScene(Renderer& renderer) {
  if (m_runningScene) m_runningScene->visit(renderer, AffineTransform::identity());
}

void Director::mainLoop(float dt) {
  m_deltaTime = dt;
  ++m_totalFrames;
  if (m_nextScene) setNextScene();
  if (!m_paused) {
    // Actions run before every scheduled update, as a system update would.
    m_actionManager->update(dt * m_scheduler->getTimeScale());
    m_scheduler->update(dt);
  }
  drawScene(*getRenderer());
  AutoreleasePool::getInstance()->clear();
}

void Director::purgeCachedData() { purgeEngineCaches(); }

}  // namespace engine
