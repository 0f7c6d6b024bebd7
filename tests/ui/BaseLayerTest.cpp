// The screen base: observers registered once across re-entry and removed on
// every exit (nothing reaches a screen off stage), the per-frame update only
// while shown, the quest check on every entry, the screen's own shield keys
// listed at entry and released in order on every exit, the quest-reward reply reaching its hook, the
// layout loaded by resolution class with reported misses, and the factory
// giving null when initialisation fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "app/BaseLayer.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "data/model/GameData.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"

using namespace engine;
using zr::test::UiTest;

namespace {

class RecordingHost : public ScreenHost {
 public:
  void checkIfHasCompleteMainQuest() override { ++questChecks; }
  void disableTouchProtection(const std::string& key) override { released.push_back(key); }
  int questChecks = 0;
  std::vector<std::string> released;
};

class ProbeScreen : public BaseLayer {
 public:
  ZR_SCREEN_CREATE_FUNC(ProbeScreen)
  void addNotificationListener() override {
    BaseLayer::addNotificationListener();
    NotificationCenter::getInstance()->addObserver(this, callfuncO(&ProbeScreen::onReceiveTest), "notify_test");
  }
  void registerTouchProtects() override {
    m_touchProtectKeys.push_back("probe_key_1");
    m_touchProtectKeys.push_back("probe_key_2");
  }
  void onReceiveGainQuestReward(Dictionary* reply) override {
    BaseLayer::onReceiveGainQuestReward(reply);
    rewards.push_back(reply);
  }
  void update(float) override { ++updates; }
  void onReceiveTest(Ref*) { ++received; }
  bool load(const std::string& stem) { return loadLayout(stem); }
  ui::Widget* widget(const std::string& name) { return getWidgetByName(name); }
  template <class T>
  T* widgetAs(const std::string& name) {
    return getWidget<T>(name);
  }

  int received = 0, updates = 0;
  std::vector<Dictionary*> rewards;
};

class FailingScreen : public BaseLayer {
 public:
  ZR_SCREEN_CREATE_FUNC(FailingScreen)
  bool init() override { return BaseLayer::init() && loadLayout("NoSuchView"); }
};

class ScreenBase : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BaseLayer::setScreenHost(&host);
    UIUtil::setUIFileResourceType(kUIFileResourceType960);
    screen = ProbeScreen::create();
    screen->retain();  // the scene frame's cache holds its screens
  }
  void TearDown() override {
    screen->removeFromParentAndCleanup(false);
    screen->release();
    BaseLayer::setScreenHost(nullptr);
    UIUtil::setUIFileResourceType(kUIFileResourceType960);
    UiTest::TearDown();
  }
  NotificationCenter* center() { return NotificationCenter::getInstance(); }

  RecordingHost host;
  ProbeScreen* screen = nullptr;
};

TEST_F(ScreenBase, EnteringTwiceRegistersObserversOnce) {
  scene->addChild(screen);
  screen->removeFromParentAndCleanup(false);
  scene->addChild(screen);
  EXPECT_EQ(center()->observerCount("notify_test"), 1u);
  EXPECT_EQ(center()->observerCount(BaseLayer::kQuestGainRewardRoute), 1u);
  center()->postNotification("notify_test");
  EXPECT_EQ(screen->received, 1);
  EXPECT_EQ(host.questChecks, 2);
}

TEST_F(ScreenBase, OffStageScreenGetsNoNotificationsOrUpdates) {
  scene->addChild(screen);
  step(3, 0.1f);
  EXPECT_EQ(screen->updates, 3);
  screen->removeFromParentAndCleanup(false);
  EXPECT_FALSE(center()->hasObserver(screen, "notify_test"));
  center()->postNotification("notify_test");
  step(3, 0.1f);
  EXPECT_EQ(screen->received, 0);
  EXPECT_EQ(screen->updates, 3);
  scene->addChild(screen);
  step(1, 0.1f);
  EXPECT_EQ(screen->updates, 4);
}

TEST_F(ScreenBase, EntryEnablesThePopUpFlagAndAsksTheHost) {
  GetGameData()->setEnableShowPopup(false);
  scene->addChild(screen);
  EXPECT_TRUE(GetGameData()->getEnableShowPopup());
  EXPECT_EQ(host.questChecks, 1);
  BaseLayer::setScreenHost(nullptr);
  screen->removeFromParentAndCleanup(false);
  scene->addChild(screen);  // without a host the check asks nobody
  EXPECT_EQ(host.questChecks, 1);
}

TEST_F(ScreenBase, ExitReleasesTheScreensOwnKeysInOrderEvenWhenForcedOff) {
  // The list is filled at the first entry, so a screen switched away while
  // it holds its keys lets go of them without having asked.
  scene->addChild(screen);
  screen->removeFromParentAndCleanup(false);
  EXPECT_EQ(host.released, (std::vector<std::string>{"probe_key_1", "probe_key_2"}));
  scene->addChild(screen);  // re-entry does not list the keys twice
  screen->removeFromParentAndCleanup(false);
  EXPECT_EQ(host.released.size(), 4u);
  EXPECT_EQ(screen->getTouchProtectKeys().size(), 2u);  // the list is kept
}

TEST_F(ScreenBase, QuestRewardReplyReachesTheHook) {
  scene->addChild(screen);
  Dictionary* reply = Dictionary::create();
  center()->postNotification(BaseLayer::kQuestGainRewardRoute, reply);
  ASSERT_EQ(screen->rewards.size(), 1u);
  EXPECT_EQ(screen->rewards[0], reply);
  center()->postNotification(BaseLayer::kQuestGainRewardRoute);  // a reply without body: no crash
  EXPECT_EQ(screen->rewards.size(), 2u);
}

TEST_F(ScreenBase, LayoutFollowsTheResolutionClass) {
  ASSERT_TRUE(screen->load("ScreenView"));
  EXPECT_NE(screen->widget("panel"), nullptr);
  EXPECT_NE(screen->widgetAs<ui::Button>("return_btn"), nullptr);
  EXPECT_EQ(screen->widget("start_btn"), nullptr);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].second, "start_btn");

  UIUtil::setUIFileResourceType(kUIFileResourceTypeIpad);
  ProbeScreen* ipad = ProbeScreen::create();
  ASSERT_TRUE(ipad->load("ScreenView"));
  EXPECT_NE(ipad->widget("panel_ipad"), nullptr);
}

TEST_F(ScreenBase, FactoryGivesNullWhenInitialisationFails) {
  EXPECT_EQ(FailingScreen::create(), nullptr);
  EXPECT_NE(ProbeScreen::create(), nullptr);
}

}  // namespace
