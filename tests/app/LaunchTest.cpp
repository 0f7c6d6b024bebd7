// The launch as the host does it: the library loaded by the JVM, the engine's
// application object launched over a 1280x720 window, then frames stepped.
// One launch per process (the scene is the process's), so one test walks it:
//   Launch.OrderEffectsLayersLogosAndFades   resolution class and design size, the package folder searched
//                                            first, the cache folders, the queue started, the overlay layers;
//                                            logo 42/0, then 42/1 after 2.2 s, then the login screen;
//                                            fade phases and the shield around a switch;
//                                            request tracking by the touch configuration; a toast (picture in
//                                            build/test-output/app/); the memory purge keeping the screen;
//                                            the back key's native exit dialog; background, foreground (time
//                                            away replayed in game, none without a background) and termination
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/AppDelegate.h"
#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/widgets/CombatValuePanel.h"
#include "app/util/AsyncNotificationCenter.h"
#include "data/model/GameData.h"
#include "data/model/OSAActDatas.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Widget.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "engine/LayerColor.h"
#include "screens/login/LogoLayer.h"
#include "sdk/SdkFixture.h"
#include "support/TestDirs.h"

namespace fs = std::filesystem;

namespace zr::test {
namespace {

constexpr float kDt = 1.0f / 30;

TEST(Launch, OrderEffectsLayersLogosAndFades) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string writable = workDir() + "/writable/";
  fs::create_directories(writable);
  files->setWritablePath(writable);
  files->setSearchPaths({ZR_ASSETS_DIR});
  engine::Director* director = engine::Director::getInstance();
  director->getOpenGLView()->setFrameSize(1280, 720);

  engine::Application* app = engine::Application::getInstance();
  ASSERT_NE(app, nullptr) << "the library made no application object";
  ASSERT_TRUE(app->run());

  // Launch effects.
  EXPECT_EQ(UIUtil::getUIFileResourceType(), kUIFileResourceTypeIphone5);
  EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize().width, 1136);
  EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize().height, 640);
  EXPECT_EQ(director->getOpenGLView()->getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
  ASSERT_GE(files->getSearchPaths().size(), 3u);
  EXPECT_EQ(files->getSearchPaths()[0], writable + "gameres/");
  EXPECT_EQ(files->getSearchPaths()[1], "gameres/");
  for (const char* folder : {"gameres", "assist_cache", "user_setting", "friends_data", "pylk_cache"}) {
    EXPECT_TRUE(fs::is_directory(writable + folder)) << folder;
  }
  EXPECT_TRUE(AsyncNotificationCenter::getInstance()->isStarted());

  GameScene* scene = GameScene::getInstance();
  EXPECT_EQ(director->getRunningScene(), scene);
  EXPECT_EQ(scene->getPopUpLayer()->getZOrder(), 70);
  EXPECT_EQ(scene->getMessageLayer()->getZOrder(), 90);
  EXPECT_EQ(scene->getTopPopUpLayer()->getZOrder(), 100);
  EXPECT_EQ(scene->getFadeLayer()->getZOrder(), 110);
  EXPECT_EQ(scene->getFadeLayer()->getTouchPriority(), -110);
  EXPECT_EQ(scene->getShieldGroup()->getZOrder(), 120);
  EXPECT_EQ(scene->getShieldGroup()->getTouchPriority(), -120);
  EXPECT_NE(scene->getTouchConfig(), nullptr);
  EXPECT_NE(scene->getCommonConfig(), nullptr);

  // The combat value panel waits for its first use; then it is built once,
  // hidden, in the message layer under the toast, where the screens move it.
  EXPECT_EQ(scene->getCombatValuePanelIfBuilt(), nullptr);
  scene->resetCombatValuePos();
  EXPECT_EQ(scene->getCombatValuePanelIfBuilt(), nullptr);
  CombatValuePanel* panel = scene->getCombatValuePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(scene->getCombatValuePanel(), panel);
  EXPECT_EQ(panel->getParent(), scene->getMessageLayer());
  EXPECT_FALSE(panel->getRootView()->isVisible());
  engine::Size win = director->getWinSize();
  EXPECT_FLOAT_EQ(panel->getPositionX(), win.width / 2 - panel->getContentSize().width / 2);
  EXPECT_FLOAT_EQ(panel->getPositionY(), win.height * 0.28f);
  scene->setCombatValuePosInUpgrade();
  EXPECT_FLOAT_EQ(panel->getPositionY(), win.height * 0.4f);
  scene->resetCombatValuePos();
  EXPECT_FLOAT_EQ(panel->getPositionY(), win.height * 0.28f);
  for (engine::Node* child : scene->getMessageLayer()->getChildren()) {
    if (dynamic_cast<engine::Sprite*>(child)) { EXPECT_LT(panel->getZOrder(), child->getZOrder()); }
  }

  // Entering the stage asked for the first logo: the switch is pending and
  // shields touches until the swap.
  director->mainLoop(kDt);  // the scene enters at its first frame
  EXPECT_EQ(scene->getNextState(), kGameStateLogo);
  EXPECT_EQ(scene->touchProtectionCount(GameScene::kSceneTransitionTouch), 1);
  EXPECT_TRUE(scene->isTouchProtected());

  // Record state and phase per frame for 7 s of game time.
  struct Frame {
    double t;
    int state, type, phase;
    bool shielded;
    int coverOpacity;
  };
  std::vector<Frame> frames;
  double t = kDt;
  for (int i = 0; i < 210; ++i) {
    director->mainLoop(kDt);
    t += kDt;
    auto* logo = dynamic_cast<LogoLayer*>(scene->getCurLayer());
    frames.push_back({t, scene->m_currentState, logo ? logo->getType() : -1, scene->getFadeState(),
                      scene->isTouchProtected(), scene->getFadeLayer()->getOpacity()});
  }
  auto firstAt = [&](auto pred) -> const Frame* {
    for (const Frame& f : frames)
      if (pred(f)) return &f;
    return nullptr;
  };
  const Frame* covering = firstAt([](const Frame& f) { return f.phase == kFadeStateCovering; });
  const Frame* logo0 = firstAt([](const Frame& f) { return f.state == kGameStateLogo && f.type == 0; });
  const Frame* logo1 = firstAt([](const Frame& f) { return f.state == kGameStateLogo && f.type == 1; });
  ASSERT_NE(covering, nullptr);
  ASSERT_NE(logo0, nullptr);
  ASSERT_NE(logo1, nullptr);
  // Covering 0.15 s, swapped in the next update, then uncovering 0.15 s.
  EXPECT_NEAR(logo0->t - covering->t, 0.15 + kDt, 2.5 * kDt);
  EXPECT_EQ(logo0->phase, kFadeStateUncovering);
  EXPECT_FALSE(logo0->shielded);  // the key went at the swap
  const Frame* idle = firstAt([&](const Frame& f) { return f.t > logo0->t && f.phase == kFadeStateIdle; });
  ASSERT_NE(idle, nullptr);
  EXPECT_NEAR(idle->t - logo0->t, 0.15, 2.5 * kDt);
  EXPECT_EQ(idle->coverOpacity, 0);
  // The first logo stays 2.2 s, then the same fade leads to the second.
  EXPECT_NEAR(logo1->t - logo0->t, 2.2 + 0.15 + 2 * kDt, 3 * kDt);
  // The second leads to the login screen, with no shield left behind.
  const Frame& last = frames.back();
  EXPECT_EQ(last.state, kGameStateLogin);
  EXPECT_EQ(last.phase, kFadeStateIdle);
  EXPECT_FALSE(last.shielded);
  EXPECT_EQ(scene->getNextState(), kGameStateNone);
  EXPECT_EQ(scene->m_previousState, kGameStateLogo);

  // Two requests for one switch: one hold on the key, released once.
  scene->setNextState(kGameStateLogo, 1);
  scene->setNextState(kGameStateLogo, 0);
  EXPECT_EQ(scene->touchProtectionCount(GameScene::kSceneTransitionTouch), 1);
  // An overlay's own hold on the same key outlives the switch.
  scene->enableTouchProtection(GameScene::kSceneTransitionTouch);
  for (int i = 0; i < 20; ++i) director->mainLoop(kDt);
  EXPECT_EQ(dynamic_cast<LogoLayer*>(scene->getCurLayer())->getType(), 0);
  EXPECT_TRUE(scene->isTouchProtected());
  scene->disableTouchProtection(GameScene::kSceneTransitionTouch);
  EXPECT_FALSE(scene->isTouchProtected());

  // A missing layout gives no widget; an unknown pop-up number the alert.
  EXPECT_EQ(scene->getWidget("UI/NoSuchLayout.json"), nullptr);
  EXPECT_NE(dynamic_cast<CommonPopUpView*>(scene->popupByType(kPopUpTypeCount + 5)), nullptr);
  EXPECT_EQ(GameScene::textureLimitMiB(1023), 90);
  EXPECT_EQ(GameScene::textureLimitMiB(1024), 140);
  EXPECT_EQ(GameScene::textureLimitMiB(2048), 150);
  EXPECT_EQ(GameScene::textureLimitMiB(0), 90);

  // A request whose route the touch configuration frees: busy after 0.5 s,
  // touches stay free; its answer clears both.
  auto request = [](int id, const char* route) {
    engine::Dictionary* info = engine::Dictionary::create();
    info->setObject(engine::Integer::create(id), "msgid");
    info->setObject(engine::String::create(route), "route");
    return info;
  };
  auto* center = engine::NotificationCenter::getInstance();
  center->postNotification(GameScene::kRequestMsg, request(7, "gamelogic.userHandler.time"));
  EXPECT_FALSE(scene->isTouchProtected());
  EXPECT_FALSE(scene->isProcessIconShown());
  for (int i = 0; i < 16; ++i) director->mainLoop(kDt);
  EXPECT_TRUE(scene->isProcessIconShown());
  ASSERT_NE(scene->getProcessImg(), nullptr);
  EXPECT_TRUE(scene->getProcessImg()->isVisible());
  center->postNotification(GameScene::kRequestMsg, request(8, "gamelogic.battleHandler.startBattle2StepBegin2"));
  EXPECT_TRUE(scene->isTouchProtected());
  center->postNotification(GameScene::kResponseMsg, request(7, ""));
  center->postNotification(GameScene::kResponseMsg, request(8, ""));
  EXPECT_FALSE(scene->isTouchProtected());
  EXPECT_FALSE(scene->isProcessIconShown());

  EXPECT_FALSE(scene->getProcessImg()->isVisible());

  // A toast and the busy animation over the logo, looked at in the test's
  // folder.
  scene->showMsg("toast");
  scene->showProcessIcon("probe");
  director->mainLoop(kDt);
  engine::RenderTexture* shot = engine::RenderTexture::create(1136, 640);
  ASSERT_NE(shot, nullptr);
  shot->begin();
  scene->visit();
  shot->end();
  const std::string out = binaryDir() + "/test-output/app";
  fs::create_directories(out);
  EXPECT_TRUE(shot->saveToFile(out + "/logo_with_toast.png", false));
  scene->hideProcessIcon("probe");

  // A memory warning purges at the next frame; the screen on show stays.
  BaseLayer* shown = scene->getCurLayer();
  app->applicationDidReceiveMemoryWarning();
  EXPECT_TRUE(scene->hasMemoryWarning());
  director->mainLoop(kDt);
  EXPECT_FALSE(scene->hasMemoryWarning());
  EXPECT_EQ(scene->getCurLayer(), shown);
  EXPECT_EQ(scene->layerByType(kGameStateLogo, 0), shown);
  // The busy animation still plays after the character cache was purged.
  scene->showProcessIcon("probe");
  for (int i = 0; i < 5; ++i) director->mainLoop(kDt);
  shot = engine::RenderTexture::create(1136, 640);  // the first went with its frame's pool
  ASSERT_NE(shot, nullptr);
  shot->begin();
  scene->visit();
  shot->end();
  EXPECT_TRUE(shot->saveToFile(out + "/busy_after_purge.png", false));
  scene->hideProcessIcon("probe");

  // The back key, whatever screen is up, asks the native UI for its exit
  // dialog.
  journal(kAppUtilClass);
  ASSERT_TRUE(director->getTouchDispatcher()->dispatchBackKey());
  EXPECT_EQ(journal(kAppUtilClass), std::vector<std::string>{"showExitDialog"});

  // Background and foreground on the logo screen: not in game, so no time
  // is replayed and nothing requested, but the loop, sound and the
  // foreground notice come back.
  int foregrounds = 0;
  center->addObserver(&foregrounds, [&foregrounds](engine::Ref*) { ++foregrounds; }, "notify_appenter_foreground");
  app->applicationDidEnterBackground();
  EXPECT_TRUE(director->isPaused());
  EXPECT_GT(AppDelegate::getBackgroundTime(), 0);
  app->applicationWillEnterForeground();
  EXPECT_FALSE(director->isPaused());
  EXPECT_EQ(foregrounds, 1);
  center->removeAllObservers(&foregrounds);

  // In game, the time away is replayed into the countdowns, whole seconds;
  // a foreground without a background replays nothing.
  engine::Clock::setSource([] { return int64_t{1800000000} * 1000; });
  const int shownState = scene->m_currentState;
  scene->m_currentState = kGameStateTown;
  OSAActDatas* acts = GetGameData()->getOpenServerActs();
  acts->setCd(1000);
  app->applicationDidEnterBackground();
  engine::Clock::setSource([] { return int64_t{1800000100} * 1000 + 700; });
  app->applicationWillEnterForeground();
  EXPECT_DOUBLE_EQ(acts->getCd(), 900);
  AppDelegate::resetBackgroundTimeForTests();
  app->applicationWillEnterForeground();
  EXPECT_DOUBLE_EQ(acts->getCd(), 900);
  scene->m_currentState = shownState;
  engine::Clock::setSource(nullptr);
  app->applicationWillTerminate();
  EXPECT_TRUE(fs::exists(engine::UserDefault::getInstance()->getFilePath()));
  director->end();
}

}  // namespace
}  // namespace zr::test
