/*
 * Drives the running game scene one director frame at a time and turns what the screens, the
 * server session and the rules leave behind into values a test can compare. Time passes through
 * frame(), which advances the director and then notes the state the scene has pending; until and
 * runToEnd both loop over it. The list of noted states lives on between calls until enter clears
 * it. Request bodies are handed out as owned references that go back through release.
 */
#include "BattleModesFixture.h"

#include <unistd.h>

#include <algorithm>

#include "app/GameState.h"
#include "app/SettingCache.h"
#include "app/UserSetting.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "app/util/LocalizationUtil.h"
#include "battle/BattleLayer.h"
#include "battle/rules/BattleCard.h"
#include "battle/support/HeadlessBattle.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/GLView.h"
#include "engine/LabelTTF.h"
#include "engine/RenderTexture.h"
#include "support/TestDirs.h"

namespace zr::test {

void BattleModesFixture::SetUp() {
  ASSERT_TRUE(session.start()) << session.log();
  session.login();
  // The per-user settings the login screen would load, in this test's own folder.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  engine::FileUtils::getInstance()->setWritablePath(std::string(cwd) + "/");
  engine::FileUtils::getInstance()->createDirectory(std::string(cwd) + "/user_setting");
  UserSetting* setting = SettingCache::getInstance()->getUserSetting();
  ASSERT_NE(setting, nullptr);
  // The settings are loaded by the player data's user id, so this follows the login, and the
  // writable folder is set before it.
  setting->load(GetGameData()->getPlayerData()->getUserId());
  engine::FontCache::getInstance()->setFallbackFont("fonts/hanti.ttf");
  engine::Director* d = engine::Director::getInstance();
  d->getOpenGLView()->setFrameSize(960, 640);
  d->getOpenGLView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
  game = GameScene::getInstance();
  ASSERT_NE(game, nullptr);
  d->runWithScene(game);
  // Gives the first layer at most 300 frames, ten seconds of game time, to appear and finish its
  // fade.
  for (int i = 0; i < 300 && (!game->getCurLayer() || game->getFadeState() != kFadeStateIdle); ++i) d->mainLoop(1.0f / 30);
  game->m_currentState = kGameStateTown;
}

void BattleModesFixture::TearDown() {
  GameScene::destroyInstanceForTests();
  HeadlessBattle::releaseAll();
  engine::Director::getInstance()->end();
  engine::Director::getInstance()->mainLoop(0);
  session.stop();
}

void BattleModesFixture::frame(float dt) {
  engine::Director::getInstance()->mainLoop(dt);
  // A state that stays pending over several frames is noted once: A, A, B, A is kept as A, B, A.
  if (game && game->getNextState() != kGameStateNone &&
      (askedStates.empty() || askedStates.back() != game->getNextState()))
    askedStates.push_back(game->getNextState());
}

bool BattleModesFixture::until(const std::function<bool()>& done, float dt) {
  return GameServerSession::stepUntil(done, dt, [this](float step) { frame(step); });
}

std::vector<json_t*> BattleModesFixture::bodies(const std::string& route) {
  std::vector<json_t*> out;
  for (json_t* r : session.received()) {
    if (route == json_string_value(json_object_get(r, "route"))) {
      json_t* body = json_object_get(r, "body");
      // The body belongs to its message, so it takes its own reference before the message is
      // dropped below; otherwise it could be freed with it.
      json_incref(body);
      out.push_back(body);
    }
    json_decref(r);
  }
  return out;
}

size_t BattleModesFixture::sentCount(const std::string& route) {
  std::vector<json_t*> list = bodies(route);
  // Counted first, because release empties the list.
  size_t n = list.size();
  release(list);
  return n;
}

void BattleModesFixture::release(std::vector<json_t*>& list) {
  for (json_t* j : list) json_decref(j);
  list.clear();
}

bool BattleModesFixture::runToEnd(BattleLayer* screen, const std::function<void(int)>& onFrame) {
  // A running battle waits on nothing outside the process, so it is bounded by
  // battle time (ten minutes of frames) rather than by the wall clock, which a
  // loaded machine stretched past the wait limit in long ladder battles.
  constexpr int kMaxFrames = 60 * 60 * 10;
  // The state is read after each frame, so at least one frame runs, and any state but running
  // counts as the end. Callers therefore wait for the running state first.
  for (int n = 0; n < kMaxFrames; ++n) {
    if (onFrame) onFrame(n);
    engine::Director::getInstance()->mainLoop(0);
    frame(1.0f / 60);
    if (screen->getState() != BattleLayer::kStateRunning) return true;
  }
  return false;
}

bool BattleModesFixture::untilNextState(int state, float dt) {
  // Searches everything noted since enter last cleared the list, so a request made before this
  // call counts too. The current state is checked as well, for a switch already carried out.
  auto asked = [&] { return std::find(askedStates.begin(), askedStates.end(), state) != askedStates.end(); };
  return until([&] { return asked() || game->m_currentState == state; }, dt);
}

void BattleModesFixture::screenshot(const std::string& name) {
  engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
  rt->beginWithClear(0, 0, 0, 0);
  // Draws the scene as it stands into the texture without running a frame, so taking a picture
  // moves no battle time.
  engine::Director::getInstance()->getRunningScene()->visit();
  rt->end();
  std::string folder = binaryDir() + "/test-output/battlemodes";
  engine::FileUtils::getInstance()->createDirectory(folder);
  rt->saveToFile(folder + "/" + name + ".png");
}

std::vector<std::vector<int>> BattleModesFixture::cardStates(BattleLayer* screen) {
  std::vector<std::vector<int>> out;
  // The order matters: tests compare this list element by element with headlessCardStates, which
  // follows the order the cards were created in.
  for (engine::Array* cards : {screen->getEnemyBattleCards(), screen->getPlayerBattleCards()}) {
    for (engine::Ref* r : *cards) {
      auto* c = static_cast<BattleCard*>(r);
      out.push_back({c->getOnlyId(), c->getPosId(), c->getHP(), c->getBuffMask()});
    }
  }
  return out;
}

std::vector<std::vector<int>> BattleModesFixture::headlessCardStates() {
  std::vector<std::vector<int>> out;
  for (BattleCard* c : HeadlessBattle::lastCards()) out.push_back({c->getOnlyId(), c->getPosId(), c->getHP(), c->getBuffMask()});
  return out;
}

std::string BattleModesFixture::toast() const {
  std::string shown;
  std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
    if (auto* l = dynamic_cast<engine::LabelTTF*>(n)) {
      // Later labels overwrite earlier ones, so the last visible, non-empty label in the walk is
      // returned.
      if (l->isVisible() && !l->getString().empty()) shown = l->getString();
    }
    for (engine::Node* c : n->getChildren()) walk(c);
  };
  if (game->getMessageLayer()) walk(game->getMessageLayer());
  return shown;
}

void BattleModesFixture::clearToast() {
  std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
    // Blanks the texts but leaves the nodes in place; toast skips empty labels, so an old message
    // still on screen is not read again.
    if (auto* l = dynamic_cast<engine::LabelTTF*>(n)) l->setString("");
    for (engine::Node* c : n->getChildren()) walk(c);
  };
  if (game->getMessageLayer()) walk(game->getMessageLayer());
}

std::string BattleModesFixture::text(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

}  // namespace zr::test
