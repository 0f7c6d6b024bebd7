// ProgressTest: the game scene on a 960x640 window, logged in to the stand-in game server,
// with the hub screens opened by state number, widgets tapped by name,
// replies waited for, operator routes sent and screenshots written to the
// build's test output (test-output/hub/).
#pragma once
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GameServerSession.h"
#include "NetRecorder.h"
#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Integer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "network/NetManager.h"
#include "support/OwnSettings.h"
#include "support/TestDirs.h"
#include "pc_json.h"

namespace zr::test {

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.start()) << session.log();
    session.login();
    engine::ui::Helper::setMissingWidgetHandler(
        [this](const std::string& scope, const std::string& name) { missing.push_back(scope + "/" + name); });
    engine::Director* d = engine::Director::getInstance();
    d->getOpenGLView()->setFrameSize(960, 640);
    d->getOpenGLView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    d->runWithScene(game);
    // The scene opens on the logo: let that switch finish, then stand in the town.
    for (int i = 0; i < 300 && (!game->getCurLayer() || game->getFadeState() != kFadeStateIdle); ++i) frames(1);
    if (game->getCurLayer()) game->getCurLayer()->removeFromParentAndCleanup(false);
    game->m_currentState = kGameStateTown;
  }
  void TearDown() override {
    engine::ui::Helper::setMissingWidgetHandler(nullptr);
    GameScene::destroyInstanceForTests();
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop(0);
    session.stop();
    EXPECT_TRUE(missing.empty()) << missing.front();
  }

  static void frames(int n, float dt = 1.0f / 30) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(dt);
  }
  // Frames with real traffic until the condition holds (bounded).
  static bool until(const std::function<bool()>& done) {
    return GameServerSession::stepUntil(done, 1.0f / 30);
  }
  // Switches to the state and waits for the fade to end on it.
  template <class T>
  T* open(int state, int subState) {
    game->setNextState(state, subState);
    until([&] { return game->m_currentState == state && game->getFadeState() == kFadeStateIdle; });
    EXPECT_EQ(game->m_currentState, state);
    return dynamic_cast<T*>(game->getCurLayer());
  }
  static engine::ui::Widget* find(engine::Node* root, const std::string& name) {
    auto* w = dynamic_cast<engine::ui::Widget*>(root);
    if (!w) {
      for (engine::Node* child : root->getChildren()) {
        if (engine::ui::Widget* found = find(child, name)) return found;
      }
      return nullptr;
    }
    return engine::ui::Helper::seekWidgetByName(w, name);
  }
  static void tapAt(const engine::Vec2& at) {
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(1, at);
    touches->touchEnded(1, at);
  }
  static engine::Vec2 centreOf(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
  }
  // The node's box in window space.
  static engine::Rect boxOf(const engine::Node* node) {
    engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    engine::Vec2 b = node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
  }
  // The header pieces of a screen (each named panel's own view, or the named
  // widget itself) do not cover one another.
  static void expectApart(engine::Node* root, const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, engine::Rect>> boxes;
    for (const std::string& name : names) {
      engine::ui::Widget* w = find(root, name);
      ASSERT_NE(w, nullptr) << name;
      const bool panel = name.size() > 6 && name.compare(name.size() - 6, 6, "_panel") == 0;
      const engine::Node* shown = panel && !w->getChildren().empty() ? w->getChildren().front() : w;
      boxes.emplace_back(name, boxOf(shown));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(boxes[i].second.intersectsRect(boxes[j].second)) << boxes[i].first << " covers " << boxes[j].first;
      }
    }
  }
  // Taps the named widget of the subtree at its centre.
  void tap(engine::Node* root, const std::string& name) {
    engine::ui::Widget* w = find(root, name);
    ASSERT_NE(w, nullptr) << name;
    tapAt(centreOf(w));
  }
  // Sends an operator route with a JSON body and waits for its answer.
  void operate(const std::string& route, const char* body) {
    NetRecorder rec({route});
    json_error_t error;
    json_t* j = json_loads(body, 0, &error);
    engine::Dictionary* params = engine::Dictionary::create();
    const char* key;
    json_t* value;
    json_object_foreach(j, key, value) {
      params->setObject(engine::Integer::create(static_cast<int>(json_integer_value(value))), key);
    }
    json_decref(j);
    ASSERT_GT(NetManager::getInstance()->request(route.c_str(), params), 0);
    ASSERT_TRUE(until([&] { return rec.count(route) == 1; })) << route << "\n" << session.log();
  }
  // Bodies the server received on the route since the test began (new references).
  std::vector<std::string> bodiesOf(const std::string& route) {
    std::vector<std::string> out;
    for (json_t* entry : session.received()) {
      if (route == json_string_value(json_object_get(entry, "route"))) {
        char* text = json_dumps(json_object_get(entry, "body"), JSON_SORT_KEYS | JSON_COMPACT);
        out.push_back(text ? text : "");
        pc_jsonp_free(text);
      }
      json_decref(entry);
    }
    return out;
  }
  static std::string screenshot(const std::string& name) {
    std::string folder = binaryDir() + "/test-output/hub/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    if (!rt) return std::string();
    rt->beginWithClear(0, 0, 0, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string path = folder + name + ".png";
    return rt->saveToFile(path) ? path : std::string();
  }

  OwnSettings ownSettings;  // made first: the session and the screens use the settings
  GameServerSession session;
  GameScene* game = nullptr;
  std::vector<std::string> missing;
};

}  // namespace zr::test
