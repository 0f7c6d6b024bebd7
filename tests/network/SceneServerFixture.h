// A test fixture for screens against the stand-in game server: the server
// started and logged into, the game scene running at 960x640 with its first
// screen taken off (the state reads the town), frames stepped at 1/30 s, and
// a wait that steps frames until its condition holds.
#pragma once
#include <gtest/gtest.h>
#include <jansson.h>

#include <functional>
#include <string>

#include "GameServerSession.h"
#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/UIDataSharer.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "support/OwnSettings.h"

namespace zr::test {

class SceneServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.start()) << session.log();
    session.login();
    engine::Director* d = engine::Director::getInstance();
    d->getOpenGLView()->setFrameSize(960, 640);
    d->getOpenGLView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    d->runWithScene(game);
    for (int i = 0; i < 300 && (!game->getCurLayer() || game->getFadeState() != kFadeStateIdle); ++i) frames(1);
    if (game->getCurLayer()) game->getCurLayer()->removeFromParentAndCleanup(false);
    game->m_currentState = kGameStateTown;
  }
  void TearDown() override {
    UIDataSharer::getInstance()->resetAll();
    GameScene::destroyInstanceForTests();
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop(0);
    session.stop();
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.0f / 30);
  }
  static bool until(const std::function<bool()>& done) {
    return GameServerSession::stepUntil(done, 1.0f / 60);
  }
  // How many requests of the route the server received.
  int received(const std::string& route) {
    int n = 0;
    for (json_t* r : session.received()) {
      const char* name = json_string_value(json_object_get(r, "route"));
      n += name && route == name;
      json_decref(r);
    }
    return n;
  }

  OwnSettings ownSettings;  // made first: the session and the screens use the settings
  GameServerSession session;
  GameScene* game = nullptr;
};

}  // namespace zr::test
