// A running scene on the shared director for each test, taken down after it.
#pragma once
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"

namespace zr::test {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* d = engine::Director::getInstance();
    d->end();
    d->getOpenGLView()->setFrameSize(960, 640);
    d->getOpenGLView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
    scene = engine::Scene::create();
    d->runWithScene(scene);
  }
  void TearDown() override {
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop(0);
  }
  // Steps n frames of dt seconds.
  static void step(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(dt);
  }

  engine::Scene* scene = nullptr;
};

}  // namespace zr::test
