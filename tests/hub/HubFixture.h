// The hub screens played through the game scene against the stand-in game
// server: a login, screens opened by state, taps on widgets by name through
// the touch dispatcher, the routes the server received, the toasts and
// dialogs shown, and screenshots into <build>/test-output/hub/.
#pragma once
#include <gtest/gtest.h>
#include <jansson.h>

#include <functional>
#include <string>
#include <vector>

#include "GameServerSession.h"
#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "app/dialogs/CommonPopUpView.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/LabelTTF.h"
#include "engine/RenderTexture.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "support/OwnSettings.h"
#include "support/TestDirs.h"

namespace zr::test {

class HubTest : public ::testing::Test {
 protected:
  // The resolution class the screens are laid out in; the window takes its
  // design size.
  virtual int resolutionClass() const { return kUIFileResourceType960; }

  void SetUp() override {
    UIUtil::setUIFileResourceType(resolutionClass());
    ASSERT_TRUE(session.start()) << session.log();
    session.login();
    // The branch tutorials are done, so the town stays where a test puts it.
    GetGameData()->getTutorialData()->setBranchs(0xFFFF);
    // The notice pictures a first town visit shows are their own suite's.
    GetGameData()->setShowNoticePicture(false);
    engine::FileUtils::getInstance()->setSearchPaths({ZR_ASSETS_DIR});
    engine::Size design = UIUtil::getDesignSize(resolutionClass());
    engine::Director* d = engine::Director::getInstance();
    d->getOpenGLView()->setFrameSize(design.width, design.height);
    d->getOpenGLView()->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
    engine::ui::Helper::setMissingWidgetHandler(
        [this](const std::string& scope, const std::string& name) { missing.push_back(scope + "/" + name); });
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    d->runWithScene(game);
    // The scene opens on the logo: let that switch finish, then take the
    // logo off so it plays on no further.
    for (int i = 0; i < 300 && (!game->getCurLayer() || game->getFadeState() != kFadeStateIdle); ++i) frames(1);
    if (game->getCurLayer()) game->getCurLayer()->removeFromParentAndCleanup(false);
    game->m_currentState = kGameStateNone;
    mark();
  }
  void TearDown() override {
    engine::ui::Helper::setMissingWidgetHandler(nullptr);
    GameScene::destroyInstanceForTests();
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop(0);
    session.stop();
    UIUtil::setUIFileResourceType(kUIFileResourceType960);
    EXPECT_TRUE(missing.empty()) << missing.front();
  }

  static void frames(int n, float dt = 1.0f / 30) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(dt);
  }
  // Frames with real traffic until the condition holds (wall-clock bounded).
  static bool until(const std::function<bool()>& done) {
    return GameServerSession::stepUntil(done, 1.0f / 60);
  }
  // Switches to a state and waits until its screen is on show and idle.
  template <class T>
  T* open(int state, int sub = 0) {
    game->setNextState(state, sub);
    EXPECT_TRUE(until([&] { return dynamic_cast<T*>(game->getCurLayer()) && game->getFadeState() == kFadeStateIdle; }))
        << "state " << state;
    return dynamic_cast<T*>(game->getCurLayer());
  }
  // Lets a requested switch finish (or be refused) so taps reach the screen.
  void settle() {
    until([&] { return game->getNextState() == kGameStateNone && game->getFadeState() == kFadeStateIdle; });
    frames(2);
  }

  static engine::ui::Widget* find(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    auto* w = dynamic_cast<engine::ui::Widget*>(root);
    if (w && w->getName() == name) return w;
    for (engine::Node* child : root->getChildren()) {
      if (engine::ui::Widget* hit = find(child, name)) return hit;
    }
    return nullptr;
  }
  static void tapAt(const engine::Vec2& at) {
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(1, at);
    touches->touchEnded(1, at);
  }
  static engine::Vec2 centreOf(engine::ui::Widget* w) {
    const engine::Size& s = w->getSize();
    engine::Vec2 anchor = w->getAnchorPoint();
    (void)anchor;
    return w->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
  }
  // A tap once the scene's touch shield is down (pending requests raise it).
  void tap(engine::Node* root, const std::string& name) {
    frames(1);
    EXPECT_TRUE(until([&] { return !game->isTouchProtected(); })) << "shielded before " << name;
    engine::ui::Widget* w = find(root, name);
    ASSERT_NE(w, nullptr) << name;
    tapAt(centreOf(w));
  }

  // The route of each request the server received since mark().
  void mark() { seen = session.received().size(); }
  std::vector<std::string> routes() {
    std::vector<std::string> out;
    std::vector<json_t*> all = session.received();
    for (size_t i = 0; i < all.size(); ++i) {
      if (i >= seen) out.push_back(json_string_value(json_object_get(all[i], "route")));
      json_decref(all[i]);
    }
    return out;
  }
  bool received(const std::string& route) {
    std::vector<std::string> r = routes();
    return std::find(r.begin(), r.end(), route) != r.end();
  }
  bool waitFor(const std::string& route) {
    return until([&] { return received(route); });
  }

  // The toast on show (empty: none).
  std::string toast() const {
    std::string text;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
      if (auto* l = dynamic_cast<engine::LabelTTF*>(n)) {
        if (l->isVisible() && !l->getString().empty()) text = l->getString();
      }
      for (engine::Node* c : n->getChildren()) walk(c);
    };
    if (game->getMessageLayer()) walk(game->getMessageLayer());
    return text;
  }
  // The newest common dialog on the dialog layer, or null.
  CommonPopUpView* dialog() const {
    CommonPopUpView* last = nullptr;
    for (engine::Node* n : game->getPopUpLayer()->getChildren()) {
      if (auto* d = dynamic_cast<CommonPopUpView*>(n)) last = d;
    }
    return last;
  }
  void pressOk(CommonPopUpView* d) {
    ASSERT_NE(d, nullptr);
    frames(20);
    until([&] { return !game->isTouchProtected(); });
    for (int i = 1; i <= 3; ++i) {
      engine::ui::Button* b = d->getButton(i);
      if (b && b->isVisible() && b->getTag() == kButtonTagOk) {
        tapAt(centreOf(b));
        return;
      }
    }
    FAIL() << "no OK button";
  }

  // The running scene into <build>/test-output/hub/<name>.png.
  static std::string screenshot(const std::string& name) {
    std::string folder = binaryDir() + "/test-output/hub/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::RenderTexture* rt = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!rt) return std::string();
    rt->beginWithClear(0.1f, 0.1f, 0.1f, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string path = folder + name + ".png";
    return rt->saveToFile(path) ? path : std::string();
  }

  OwnSettings ownSettings;  // made first: the session and the screens use the settings
  GameServerSession session;
  GameScene* game = nullptr;
  size_t seen = 0;
  std::vector<std::string> missing;
};

}  // namespace zr::test
