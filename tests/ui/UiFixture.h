// A running scene, generated pictures under UI/test/ in the test's folder,
// the layout fixtures on the search path, and a missing-widget handler that
// records what was asked for.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Helper.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

namespace zr::test {

// Fills w x h pixels of four bytes each in r, g, b, a order, so 80 x 40 takes 12800 bytes. The
// path needs a slash, as the folder to create is what stands before the last one. A failed save
// leaves only this function; a calling SetUp runs on.
inline void writeSolidPng(const std::string& path, int w, int h, engine::Color4B c) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = c.r;
    px[i + 1] = c.g;
    px[i + 2] = c.b;
    px[i + 3] = c.a;
  }
  engine::Image img;
  img.initWithRawData(px.data(), w, h);
  engine::FileUtils::getInstance()->createDirectory(path.substr(0, path.rfind('/')));
  ASSERT_TRUE(img.saveToFile(path));
}

class UiTest : public ::testing::Test {
 protected:
  // As a member it is built before SetUp changes the paths and destroyed after TearDown has run.
  zr::test::ScopedFileUtils files;  // search and writable paths put back afterwards
  void SetUp() override {
    auto* fu = engine::FileUtils::getInstance();
    std::string work = workDir() + "/";
    fu->setSearchPaths({work, fixturePath("ui") + "/", binaryDir() + "/assets/"});
    engine::FontCache::getInstance()->setFallbackFont("fonts/hanti.ttf");
    writeSolidPng(work + "UI/test/btn_n.png", 80, 40, engine::Color4B(0, 128, 255, 255));
    writeSolidPng(work + "UI/test/btn_p.png", 80, 40, engine::Color4B(0, 64, 128, 255));
    writeSolidPng(work + "UI/test/icon.png", 32, 32, engine::Color4B(255, 0, 0, 255));
    writeSolidPng(work + "UI/test/bar.png", 100, 10, engine::Color4B(0, 255, 0, 255));
    auto* d = engine::Director::getInstance();
    d->end();
    d->getOpenGLView()->setFrameSize(960, 640);
    // Design size equals frame size, so one design unit is one pixel and tests can give touch
    // points in pixels.
    d->getOpenGLView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
    scene = engine::Scene::create();
    d->runWithScene(scene);
    engine::ui::Helper::setMissingWidgetHandler(
        [this](const std::string& scope, const std::string& name) { missing.emplace_back(scope, name); });
  }
  void TearDown() override {
    // The handler captured this fixture; left in place, it would write to missing after the
    // fixture is destroyed.
    engine::ui::Helper::setMissingWidgetHandler(nullptr);
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop(0);
  }
  static void step(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(dt);
  }
  static engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
  static void tap(const engine::Vec2& p) {
    touches()->touchBegan(1, p);
    touches()->touchEnded(1, p);
  }
  // Moves are evenly spaced and the last lands on the end point: (100, 50) to (100, 90) in 8 steps
  // moves to y 55, 60 and so on up to 90. No frame runs in between. With steps 0 the touch begins
  // and ends without a move.
  static void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 4) {
    touches()->touchBegan(1, from);
    for (int i = 1; i <= steps; ++i) touches()->touchMoved(1, from + (to - from) * (static_cast<float>(i) / steps));
    touches()->touchEnded(1, to);
  }

  // Handed to the director in SetUp; the fixture does not release it.
  engine::Scene* scene = nullptr;
  std::vector<std::pair<std::string, std::string>> missing;
};

}  // namespace zr::test
