// Shared set-up of the animation suites: the built sample assets and the
// test's own folder on the search path, a running scene on the shared
// director, and every process-wide cache of the runtime (manager, curves,
// linear interpolator, sprite frames, textures) taken down after each test.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "animation/ZRCharactorManager.h"
#include "animation/ZRLinearInterp.h"
#include "animation/ZRSplineInterp.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/TestDirs.h"

namespace zr::test {

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* fu = engine::FileUtils::getInstance();
    fu->setSearchPaths({workDir() + "/", binaryDir() + "/assets/"});
    fu->setWritablePath(workDir() + "/");
    auto* d = engine::Director::getInstance();
    d->end();
    d->getOpenGLView()->setFrameSize(960, 640);
    d->getOpenGLView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
    scene = engine::Scene::create();
    d->runWithScene(scene);
    d->mainLoop(0);
  }
  void TearDown() override {
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop(0);
    zr::animation::ZRCharactorManager::purgeCharactorManager();
    zr::animation::ZRSplineInterp::Purge();
    zr::animation::ZRLinearInterp::Purge();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
  }
  static void step(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(dt);
  }
  // Writes a file into the test's folder (found first on the search path).
  static void writeFile(const std::string& name, const std::string& content) {
    std::string path = workDir() + "/" + name;
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeFileAtomically(path, content.data(), content.size()));
  }

  engine::Scene* scene = nullptr;
};

}  // namespace zr::test
