// Director: owns the frame. mainLoop(dt) advances exactly one frame by an
// explicit dt (the host picks it; tests step frames themselves): a pending
// scene switch, the actions, the scheduler, the visit of the running scene
// into the renderer, then the drain of the autorelease pool.
#pragma once
#include <cstdint>

#include "engine/Geometry.h"

namespace engine {

class ActionManager;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
 public:
  static Director* getInstance();

  void mainLoop(float dt);

  Scheduler* getScheduler() const { return m_scheduler; }
  ActionManager* getActionManager() const { return m_actionManager; }
  TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher; }
  GLView* getOpenGLView() const { return m_view; }
  uint64_t getTotalFrames() const { return m_totalFrames; }
  float getDeltaTime() const { return m_deltaTime; }
  // Seconds per frame the host is asked to run at.
  void setAnimationInterval(double interval) { m_animationInterval = interval; }
  double getAnimationInterval() const { return m_animationInterval; }

  // Paused: frames still drain the pool, the scheduler and actions do not run.
  void pause() { m_paused = true; }
  void resume() { m_paused = false; }
  bool isPaused() const { return m_paused; }

  // The design size the game lays out in.
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  // The first scene starts at once; a replacement takes over at the start
  // of the next frame (the old one leaves the stage and is cleaned up).
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return m_runningScene; }
  // Takes the running scene off the stage (shutdown, and between tests).
  void end();

  // The renderer each frame draws into (not owned; null: transforms only).
  void setRenderer(Renderer* renderer) { m_renderer = renderer; }
  Renderer* getRenderer() const;
  // Visits the running scene into a renderer (render textures, screenshots).
  void drawScene(Renderer& renderer);

  // Drops cached textures, sprite frames and fonts nobody uses.
  void purgeCachedData();

 private:
  Director();
  void setNextScene();

  Scheduler* m_scheduler;
  ActionManager* m_actionManager;
  TouchDispatcher* m_touchDispatcher;
  GLView* m_view;
  Renderer* m_renderer = nullptr;
  Renderer* m_defaultRenderer;
  Scene* m_runningScene = nullptr;
  Scene* m_nextScene = nullptr;
  uint64_t m_totalFrames = 0;
  float m_deltaTime = 0;
  double m_animationInterval = 1.0 / 60;
  bool m_paused = false;
};

}  // namespace engine
