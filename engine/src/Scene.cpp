/*
 * Builds scenes as large as the director's window and hands them out autoreleased, so a caller
 * that keeps one must retain it.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
  auto* scene = new Scene;
  if (scene->init()) return static_cast<Scene*>(scene->autorelease());
  delete scene;
  return nullptr;
}

Scene::Scene() {
  m_ignoreAnchor = true;
  m_anchorPoint = Vec2(0.5f, 0.5f);
}

bool Scene::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
