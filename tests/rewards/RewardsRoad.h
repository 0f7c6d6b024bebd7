// A game scene in play against the stand-in game server: logged in, the
// logo screen out of the way, screens opened by state number through the
// scene's switch, widgets tapped by name through the touch dispatcher, the
// server's received requests read back, and screenshots of the running
// scene into the build's test output.
#pragma once
#include <gtest/gtest.h>
#include <jansson.h>

#include <functional>
#include <string>
#include <vector>

#include "GameServerSession.h"
#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/RenderTexture.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"
#include "pc_json.h"
#include "support/OwnSettings.h"

namespace zr::test {

class RewardsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.start()) << session.log();
    ASSERT_NO_FATAL_FAILURE(session.login());
    engine::Director* d = engine::Director::getInstance();
    d->getOpenGLView()->setFrameSize(960, 640);
    d->getOpenGLView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    d->runWithScene(game);
    // The scene opens on the logo: let that switch finish, then play in game.
    for (int i = 0; i < 300 && (!game->getCurLayer() || game->getFadeState() != kFadeStateIdle); ++i) frames(1);
    if (game->getCurLayer()) game->getCurLayer()->removeFromParentAndCleanup(false);
    game->m_currentState = kGameStateTown;  // in game: the town screen is not built yet
    mark();
  }
  void TearDown() override {
    GameScene::destroyInstanceForTests();
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop(0);
    session.stop();
  }

  static void frames(int n, float dt = 1.0f / 30) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(dt);
  }
  // Frames with real network traffic until the condition holds (bounded).
  static bool until(const std::function<bool()>& done) {
    return GameServerSession::stepUntil(done, 1.0f / 60);
  }
  // Switches to the state and waits until its screen is on show.
  template <class T>
  T* open(int state) {
    game->setNextState(state, 0);
    EXPECT_TRUE(until([&] { return shown(state) && game->getFadeState() == kFadeStateIdle; })) << state;
    return dynamic_cast<T*>(game->getCurLayer());
  }
  bool shown(int state) const {
    return game->m_currentState == state && game->getCurLayer() && game->getCurLayer()->getParent();
  }

  // A finger's tap, once no pending request holds the scene's touch shield.
  void tapAt(const engine::Vec2& at, int id = 1) {
    EXPECT_TRUE(until([&] { return !game->isTouchProtected(); }));
    tapNow(at, id);
  }
  // A tap at once, shield or not.
  void tapNow(const engine::Vec2& at, int id = 1) {
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(id, at);
    touches->touchEnded(id, at);
  }
  static engine::Vec2 centreOf(engine::ui::Widget* w) {
    return w->convertToWorldSpace(engine::Vec2(w->getSize().width / 2, w->getSize().height / 2));
  }
  // A tap at the centre of a named widget under root (frames stepped first,
  // so world positions are current).
  void tap(engine::ui::Widget* root, const std::string& name) {
    frames(1);
    engine::ui::Widget* w = engine::ui::Helper::seekWidgetByName(root, name);
    ASSERT_NE(w, nullptr) << name;
    tapAt(centreOf(w));
  }

  // The root widget of a screen's layout (the first touch group below it).
  static engine::ui::Widget* rootOf(engine::Node* node) {
    if (auto* group = dynamic_cast<engine::ui::TouchGroup*>(node)) return group->getRootWidget();
    for (engine::Node* child : node->getChildren()) {
      if (engine::ui::Widget* root = rootOf(child)) return root;
    }
    return nullptr;
  }

  // The server's requests from the mark on: route and body.
  void mark() { seen = session.received().size(); }
  std::vector<std::pair<std::string, std::string>> requests() {
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<json_t*> all = session.received();
    for (size_t i = 0; i < all.size(); ++i) {
      if (i >= seen) {
        char* body = json_dumps(json_object_get(all[i], "body"), JSON_COMPACT | JSON_SORT_KEYS);
        out.emplace_back(json_string_value(json_object_get(all[i], "route")), body ? body : "");
        pc_jsonp_free(body);
      }
      json_decref(all[i]);
    }
    return out;
  }
  size_t countRoute(const std::string& route) {
    size_t n = 0;
    for (const auto& r : requests()) n += r.first == route;
    return n;
  }
  // Waits until the server has received the route n times since the mark.
  bool serverGot(const std::string& route, size_t n = 1) {
    return until([&] { return countRoute(route) >= n; });
  }

  // The running scene into <build>/test-output/rewards/<name>.png, once no
  // request is pending (the scene's busy mark gone).
  std::string screenshot(const std::string& name) {
    EXPECT_TRUE(until([&] { return !game->isProcessIconShown(); }));
    frames(1);
    std::string folder = ZR_TEST_OUTPUT_DIR;
    engine::FileUtils::getInstance()->createDirectory(folder);
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    if (!rt) return std::string();
    rt->beginWithClear(0.1f, 0.1f, 0.15f, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string path = folder + name + ".png";
    return rt->saveToFile(path) ? path : std::string();
  }

  OwnSettings ownSettings;  // made first: the session and the screens use the settings
  GameServerSession session;
  GameScene* game = nullptr;
  size_t seen = 0;
};

}  // namespace zr::test
