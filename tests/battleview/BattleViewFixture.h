// Shared set-up of the battle view suites: the sample tables and assets, a
// running 960x640 scene with a field layer (and its number layer at tag
// 80300), frames stepped by hand, and a picture of the scene on demand.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "animation/ZRCharactorManager.h"
#include "animation/ZRLinearInterp.h"
#include "animation/ZRSplineInterp.h"
#include "battle/AnimationMgr.h"
#include "battle/BattleFontNode.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/TextScramble.h"
#include "battle/support/BattleTables.h"
#include "battle/support/HeadlessBattle.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/TestDirs.h"

namespace zr::test {

class BattleViewTest : public ::testing::Test {
 protected:
  // Runs once for each suite, not for each test. The outcome is kept in static fields and asserted
  // in SetUp, so that a failed load is reported with its reason by every test.
  static void SetUpTestSuite() {
    TextScramble::installHook();
    std::string error;
    loaded = loadSampleTables(sourceDir() + "/assets/tables", &error);
    if (!loaded) loadError = error;
  }
  void SetUp() override {
    ASSERT_TRUE(loaded) << loadError;
    auto* fu = engine::FileUtils::getInstance();
    // The work folder is listed ahead of the built assets, and it is also where files are written.
    fu->setSearchPaths({workDir() + "/", binaryDir() + "/assets/"});
    fu->setWritablePath(workDir() + "/");
    engine::FontCache::getInstance()->setFallbackFont("fonts/hanti.ttf");
    auto* d = engine::Director::getInstance();
    d->end();
    // Frame and design size are equal, so one scene unit is one pixel and positions can be checked
    // without scaling.
    d->getOpenGLView()->setFrameSize(960, 640);
    d->getOpenGLView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
    scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(52, 60, 48, 255), 960, 640), -10);
    field = engine::Node::create();
    scene->addChild(field, 0);
    // The same number serves as the layer's z order and as its tag.
    field->addChild(BattleFontNode::create(), 80300, 80300);
    // The animation manager keeps a pointer to this field, so TearDown clears it before the scene
    // goes.
    GetAnimationMgr()->setDefaultNode(field);
    ASSERT_TRUE(LocalizationUtil::getInstance()->reloadData());
    d->runWithScene(scene);
    // A step of zero time brings the scene on stage without moving any animation on.
    d->mainLoop(0);
  }
  // The order matters: pointers to the field and the table are dropped first, then the battle is
  // released, then the scene is ended with one last empty step. The caches are emptied after that,
  // when the scene no longer uses them, sprite frames ahead of the textures they refer to.
  void TearDown() override {
    GetAnimationMgr()->setDefaultNode(nullptr);
    LocalizationUtil::getInstance()->setTable(nullptr);
    HeadlessBattle::releaseAll();
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop(0);
    zr::animation::ZRCharactorManager::purgeCharactorManager();
    zr::animation::ZRSplineInterp::Purge();
    zr::animation::ZRLinearInterp::Purge();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
  }
  // Moves the clock by n times dt through the director alone. A view that needs its own update
  // call has to be given it by the test, as the in-progress battle does on each frame.
  static void step(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(dt);
  }
  // Draws the running scene into a picture in the test's folder.
  static std::string screenshot(const std::string& name) {
    // The scene is drawn between beginWithClear and end, so it lands in the texture and not on the
    // screen. The path is returned even if saving fails; the failure is then recorded against the
    // running test.
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    rt->beginWithClear(0, 0, 0, 0);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string out = workDir() + "/" + name;
    EXPECT_TRUE(rt->saveToFile(out));
    return out;
  }

  // The six player cards are fixed, and only the enemy line-up and the seed come from the caller.
  // A fixed seed makes the battle repeatable; tests change further fields on the returned copy.
  static BattleSetup campaign(int embattleId, unsigned int seed) {
    BattleSetup setup;
    setup.seed = seed;
    setup.embattleId = embattleId;
    setup.autoBattle = true;
    setup.cards = {
        SetupCard{1, 12002, 20, 3, 3, 7, 1},  SetupCard{2, 11002, 20, 3, 3, 11, 0},
        SetupCard{3, 13002, 20, 3, 3, 3, 0},  SetupCard{4, 14002, 20, 3, 3, 5, 0},
        SetupCard{5, 15002, 20, 3, 3, 9, 0},  SetupCard{7, 15003, 20, 3, 3, 1, 0},
    };
    return setup;
  }

  // Plain pointers to nodes kept alive by the running scene. They are set anew for each test and
  // must not be used once TearDown has ended the director.
  engine::Scene* scene = nullptr;
  engine::Node* field = nullptr;
  // Static because they are filled before any test object exists. Suites derived from this class
  // share the one pair, and each suite's set-up writes the flag again.
  static inline bool loaded = false;
  static inline std::string loadError;
};

}  // namespace zr::test
