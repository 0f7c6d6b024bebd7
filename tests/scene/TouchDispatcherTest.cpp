// Touch dispatch: targeted delegates by priority (lower first, the later of
// equals first), swallowing versus passing on, moves and ends only to the
// claimer, standard delegates after the targeted ones, changes during a
// dispatch, a layer registering on enter only, and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/Layer.h"
#include "engine/Touch.h"
#include "engine/TouchDelegate.h"
#include "engine/TouchDispatcher.h"

using namespace engine;
using zr::test::SceneTest;

namespace {

// Feeds touches and back keys straight into a dispatcher and compares the calls the delegates
// logged. A touch visits targeted delegates in priority order; one that returns true claims it and
// gets its moves and end, and if it was added as swallowing, nobody after it sees the touch. A
// touch that is not swallowed goes on to the standard delegates. The last test uses the director's
// dispatcher with a real layer in the scene, so registration follows the stage.
struct Probe : TouchDelegate, KeypadDelegate {
  Probe(std::vector<std::string>* l, std::string n, bool c = true) : log(l), name(std::move(n)), claims(c) {}
  bool onTouchBegan(Touch*, Event*) override {
    log->push_back(name + ":began");
    // The hook runs while the dispatcher is still going through its delegates, which lets a test
    // change the lists in the middle of a dispatch.
    if (onBegan) onBegan();
    return claims;
  }
  void onTouchMoved(Touch*, Event*) override { log->push_back(name + ":moved"); }
  void onTouchEnded(Touch*, Event*) override { log->push_back(name + ":ended"); }
  // The "all-" prefix tells the standard calls, which take a list of touches, from the targeted
  // ones.
  void onTouchesBegan(const std::vector<Touch*>&, Event*) override { log->push_back(name + ":all-began"); }
  void onTouchesEnded(const std::vector<Touch*>&, Event*) override { log->push_back(name + ":all-ended"); }
  void keyBackClicked() override { log->push_back(name + ":back"); }
  std::vector<std::string>* log;
  std::string name;
  bool claims;
  std::function<void()> onBegan;
};

// Holds a dispatcher of its own, so each test starts without delegates and needs no scene.
class TouchDispatch : public ::testing::Test {
 protected:
  // The same id in both calls makes them one touch, which is how the end finds whoever claimed the
  // start.
  void tap(float x = 10, float y = 10) {
    d.touchBegan(1, Vec2(x, y));
    d.touchEnded(1, Vec2(x, y));
  }
  TouchDispatcher d;
  std::vector<std::string> log;
};

TEST_F(TouchDispatch, PriorityOrderAndSwallowing) {
  Probe low(&log, "low"), high(&log, "high"), same(&log, "same"), all(&log, "all");
  d.addTargetedDelegate(&low, 0, true);
  d.addTargetedDelegate(&high, -100, false);
  d.addTargetedDelegate(&same, 0, true);  // same priority as low, added later: goes first
  d.addStandardDelegate(&all, 0);
  tap();
  // high claims the touch but was added without swallowing, so same still gets it. same swallows
  // it, which leaves nothing for low or for the standard delegate.
  EXPECT_EQ(log, (std::vector<std::string>{"high:began", "same:began", "high:ended", "same:ended"}));
}

TEST_F(TouchDispatch, DeclinedTouchPassesOnAndReachesStandardDelegates) {
  Probe decline(&log, "decline", false), all(&log, "all");
  // Added as swallowing, but that counts only for a touch it claims, and it returns false.
  d.addTargetedDelegate(&decline, -10, true);
  d.addStandardDelegate(&all, 0);
  tap();
  // The decliner never claimed the touch, so it gets no end.
  EXPECT_EQ(log, (std::vector<std::string>{"decline:began", "all:all-began", "all:all-ended"}));
}

TEST_F(TouchDispatch, MovesAndEndsGoToTheClaimerOnly) {
  Probe a(&log, "a", false), b(&log, "b", true);
  d.addTargetedDelegate(&a, 0, false);
  // Neither delegate swallows, so only the return value of onTouchBegan decides who gets the move
  // and the end.
  d.addTargetedDelegate(&b, 1, false);
  d.touchBegan(3, Vec2(1, 1));
  d.touchMoved(3, Vec2(2, 2));
  d.touchEnded(3, Vec2(2, 2));
  d.touchMoved(3, Vec2(2, 2));  // after the end: nobody
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "b:moved", "b:ended"}));
}

TEST_F(TouchDispatch, ChangesDuringDispatchWaitForTheNextTouch) {
  Probe first(&log, "first", false), second(&log, "second", false), added(&log, "added", false);
  first.onBegan = [&] {
    d.removeDelegate(&second);
    d.addTargetedDelegate(&added, -50, false);
  };
  d.addTargetedDelegate(&first, 0, false);
  d.addTargetedDelegate(&second, 1, false);
  tap();
  // second is skipped at once. added is not called although its priority of -50 would put it
  // before first, as it joins only for the next touch.
  EXPECT_EQ(log, (std::vector<std::string>{"first:began"}));
  log.clear();
  // Without this the next tap would remove and add the delegates again.
  first.onBegan = nullptr;
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"added:began", "first:began"}));
}

TEST_F(TouchDispatch, BackKeyGoesToEveryKeypadDelegateLastFirst) {
  Probe a(&log, "a"), b(&log, "b");
  // False tells the caller that nobody took the key.
  EXPECT_FALSE(d.dispatchBackKey());
  d.addKeypadDelegate(&a);
  d.addKeypadDelegate(&b);
  // Adding a again must neither list it twice nor move it to the end: the key still reaches b
  // first, and a once.
  d.addKeypadDelegate(&a);
  EXPECT_TRUE(d.dispatchBackKey());
  EXPECT_EQ(log, (std::vector<std::string>{"b:back", "a:back"}));
  d.removeKeypadDelegate(&b);
  log.clear();
  d.dispatchBackKey();
  EXPECT_EQ(log, (std::vector<std::string>{"a:back"}));
}

// Counts the calls that reach it, and claims each touch so that the dispatcher treats it as
// handled.
class TouchLayer : public Layer {
 public:
  static TouchLayer* create() {
    auto* l = new TouchLayer;
    l->init();
    l->autorelease();
    return l;
  }
  bool onTouchBegan(Touch*, Event*) override {
    ++began;
    return true;
  }
  void keyBackClicked() override { ++back; }
  int began = 0;
  int back = 0;
};

using LayerTouch = SceneTest;

TEST_F(LayerTouch, RegistersOnlyWhileOnStage) {
  TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
  TouchLayer* layer = TouchLayer::create();
  layer->setTouchMode(Layer::TouchMode::OneByOne);
  layer->setTouchEnabled(true);
  layer->setKeypadEnabled(true);
  // Off stage the enabled flags are only remembered; registration waits until the layer enters.
  EXPECT_FALSE(d->hasDelegate(layer));
  scene->addChild(layer);
  EXPECT_TRUE(d->hasDelegate(layer));
  d->touchBegan(1, Vec2(5, 5));
  d->touchEnded(1, Vec2(5, 5));
  d->dispatchBackKey();
  EXPECT_EQ(layer->began, 1);
  EXPECT_EQ(layer->back, 1);
  // Keeps the layer alive so that its counters can be read after it leaves the scene.
  layer->retain();
  layer->removeFromParent();
  EXPECT_FALSE(d->hasDelegate(layer));
  d->dispatchBackKey();
  // Still 1: leaving the stage took away the keypad registration as well as the touch one.
  EXPECT_EQ(layer->back, 1);
  layer->release();
}

}  // namespace
