// BattleModesFixture: the game scene logged in to the stand-in game server
// for the manual, ladder and friend battle screens: entering a screen by its
// state, frames until a condition holds, the bodies the server received,
// screenshots into the test output and each battle card's end state.
#pragma once
#include <gtest/gtest.h>
#include <jansson.h>

#include <functional>
#include <string>
#include <vector>

#include "GameServerSession.h"
#include "app/GameScene.h"
#include "engine/Director.h"
#include "support/OwnSettings.h"

class BattleLayer;

namespace zr::test {

class BattleModesFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frames of dt until done (the server's replies are drained between them).
  bool until(const std::function<bool()>& done, float dt = 1.0f / 30);
  void step(int frames, float dt = 1.0f / 30) {
    for (int i = 0; i < frames; ++i) frame(dt);
  }
  void frame(float dt);
  // Switches to the state and waits until its screen is shown and still.
  template <class T>
  T* enter(int state) {
    askedStates.clear();
    game->setNextState(state, 0);
    T* screen = nullptr;
    bool shown = until([&] {
      return (screen = dynamic_cast<T*>(game->getCurLayer())) != nullptr && game->getFadeState() == kFadeStateIdle;
    });
    return shown ? screen : nullptr;
  }
  // The bodies of one route the server received, in order (new references).
  std::vector<json_t*> bodies(const std::string& route);
  size_t sentCount(const std::string& route);
  static void release(std::vector<json_t*>& list);
  // Frames until the screen's rules have ended; false when they never do.
  bool runToEnd(BattleLayer* screen, const std::function<void(int frame)>& onFrame = nullptr);
  // Frames until the scene is asked for `state`; false when it never is.
  bool untilNextState(int state, float dt = 1.0f / 30);
  void screenshot(const std::string& name);
  // Every battle card of the screen (enemies first) as {only id, cell, HP, buffs}.
  static std::vector<std::vector<int>> cardStates(BattleLayer* screen);
  // The same of the last headless run.
  static std::vector<std::vector<int>> headlessCardStates();
  // The toast on show since the last clearToast ("" for none).
  std::string toast() const;
  void clearToast();
  static std::string text(const char* key);

  OwnSettings ownSettings;  // made first: the session and the screens use the settings
  // Every state the scene was asked for while frames ran.
  std::vector<int> askedStates;
  GameServerSession session;
  GameScene* game = nullptr;
};

}  // namespace zr::test
