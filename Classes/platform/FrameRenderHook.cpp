/*
 * Draws the running scene once, if need be at another scale and moved to the origin, then restores
 * both values.
 */
#include "platform/FrameRenderHook.h"

#include "engine/Director.h"
#include "engine/Scene.h"

bool FrameRenderHook::RenderScene(float scale) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return false;
  // A scale of 0 means no change, as does the scale already set.
  bool rescaled = scale != 0.0f && scale != scene->getScale();
  float oldScale = scene->getScale();
  engine::Vec2 oldPosition = scene->getPosition();
  if (rescaled) {
    scene->setScale(scale);
    scene->setPosition(0.0f, 0.0f);
  }
  scene->visit();
  if (rescaled) {
    scene->setScale(oldScale);
    scene->setPosition(oldPosition);
  }
  m_lastScene = scene;
  return true;
}
