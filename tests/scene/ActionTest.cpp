// Actions stepped frame by frame: interval timings (move, scale, fade,
// rotate, jump, delay) at set frames, the ease curves, sequence order with
// calls at the right moment, spawn, repeat and repeat-forever carry-over,
// stop by tag, a call that stops its own sequence, remove-self, a paused tree
// resuming where it was, and a custom interval action.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/Node.h"
#include "engine/String.h"

using namespace engine;
using zr::test::SceneTest;

namespace {

// Runs actions on nodes in the fixture's scene by stepping the director with set frame times, then
// compares node state with hand-worked values. Two tables feed parameterised tests: one reads a
// node property after stepped frames, the other calls ease functions directly with no node or
// frame. The sequencing and pause tests use helper nodes and a custom action that log calls or
// count updates, so order and number can be compared exactly. A node has to be in the running
// scene for its actions to advance.
struct TimingCase {
  const char* name;
  std::function<Action*()> make;
  std::function<float(Node*)> read;
  float start;
  // Values after 1, 2 and 4 frames of 0.25 s.
  float after1, after2, after4;
};

class ActionTiming : public SceneTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, ValuesAtSteppedFrames) {
  const TimingCase& c = GetParam();
  Node* node = Node::create();
  scene->addChild(node);
  node->setPosition(Vec2(0, 0));
  // FadeTo starts from the node's current opacity, so the fade row needs 0 here: 200 * 0.25 = 50
  // after the first frame.
  node->setOpacity(0);
  node->runAction(c.make());
  // Read before any frame, so runAction alone must not have moved the value.
  EXPECT_NEAR(c.read(node), c.start, 1e-3);
  step(1, 0.25f);
  EXPECT_NEAR(c.read(node), c.after1, 1e-3) << c.name;
  step(1, 0.25f);
  EXPECT_NEAR(c.read(node), c.after2, 1e-3) << c.name;
  // Two more frames bring the total to 4 * 0.25 = 1 s, the duration of every row, so this is the
  // end value and the action has to be gone by the same frame.
  step(2, 0.25f);
  EXPECT_NEAR(c.read(node), c.after4, 1e-3) << c.name;
  EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name << " should be done after its duration";
}

float posX(Node* n) { return n->getPositionX(); }
float posY(Node* n) { return n->getPositionY(); }

// The expected values belong to progress 0.25, 0.5 and 1. ScaleTo runs from 1 to 3, so a quarter
// gives 1 + 2 * 0.25 = 1.5. The jump follows 4 * 10 * t * (1 - t), which is 7.5 at a quarter.
// EaseIn with rate 2 squares the progress: 0.25 * 0.25 * 100 = 6.25. Row names become part of the
// test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Intervals, ActionTiming,
    ::testing::Values(
        TimingCase{"MoveTo", [] { return MoveTo::create(1, Vec2(100, 0)); }, posX, 0, 25, 50, 100},
        TimingCase{"MoveBy", [] { return MoveBy::create(1, Vec2(0, -40)); }, posY, 0, -10, -20, -40},
        TimingCase{"ScaleTo", [] { return ScaleTo::create(1, 3); }, [](Node* n) { return n->getScaleX(); }, 1, 1.5f,
                   2, 3},
        TimingCase{"FadeTo", [] { return FadeTo::create(1, 200); },
                   [](Node* n) { return static_cast<float>(n->getOpacity()); }, 0, 50, 100, 200},
        TimingCase{"RotateBy", [] { return RotateBy::create(1, 360); }, [](Node* n) { return n->getRotation(); }, 0,
                   90, 180, 360},
        // One jump of height 10: a parabola peaking at half time, landing at the end.
        TimingCase{"JumpBy", [] { return JumpBy::create(1, Vec2(0, 0), 10, 1); }, posY, 0, 7.5f, 10, 0},
        TimingCase{"EaseInMove", [] { return EaseIn::create(MoveTo::create(1, Vec2(100, 0)), 2); }, posX, 0, 6.25f,
                   25, 100}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

// One curve with a single sample: progress t goes in, expected comes out. make takes the inner
// action as an argument so that both objects are created while the test runs, not when the table
// is built.
struct EaseCase {
  const char* name;
  std::function<ActionEase*(ActionInterval*)> make;
  float t;
  float expected;
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

// The inner action is there only because the factories wrap one. Each curve is also checked at 0
// and 1, whatever it does in between, since an eased move that missed these would jump at its
// start or end off target.
TEST_P(EaseCurve, EasedProgress) {
  const EaseCase& c = GetParam();
  ActionEase* ease = c.make(ActionInterval::create(1));
  EXPECT_NEAR(ease->ease(c.t), c.expected, 1e-4) << c.name;
  EXPECT_NEAR(ease->ease(0), 0, 1e-4) << c.name;
  EXPECT_NEAR(ease->ease(1), 1, 1e-4) << c.name;
}

// Rate 2 gives 0.5 squared = 0.25 for In and the square root of 0.25 = 0.5 for Out. InOut joins
// two halves: 0.5 * (2 * 0.25) squared = 0.125, mirrored at 0.75 as 1 - 0.125. The In and Out
// forms of back and bounce mirror each other too: BackOut at 0.75 is 1 + 0.0641, and BounceIn at
// 0.05 is 1 - 0.9845 = 0.0155.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurve,
    ::testing::Values(EaseCase{"In2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.5f, 0.25f},
                      EaseCase{"Out2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.25f, 0.5f},
                      EaseCase{"InOut2Early", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.25f,
                               0.125f},
                      EaseCase{"InOut2Late", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.75f,
                               0.875f},
                      // Back in dips below zero before it rises.
                      EaseCase{"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.25f, -0.0641f},
                      EaseCase{"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.75f, 1.0641f},
                      EaseCase{"BounceOutFirstArc", [](ActionInterval* a) { return EaseBounceOut::create(a); },
                               0.2f, 0.3025f},
                      EaseCase{"BounceOutLastArc", [](ActionInterval* a) { return EaseBounceOut::create(a); },
                               0.95f, 0.9845f},
                      EaseCase{"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.05f,
                               0.0155f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

// Serves as both the node being moved and the receiver of the calls, so one log shows the order of
// the calls and where the node stood at each.
class Recorder : public Node {
 public:
  // autorelease gives up the reference that new made, so a recorder has to be added to a parent
  // before frames are stepped.
  static Recorder* create() {
    auto* r = new Recorder;
    r->autorelease();
    return r;
  }
  // Rounding keeps float error out of the log: an x of 49.9999 still reads mark@50.
  void mark() { log.push_back("mark@" + std::to_string(static_cast<int>(std::lround(getPositionX())))); }
  // Logs "node" only if the action passed the very node it runs on.
  void markNode(Node* n) { log.push_back(n == this ? "node" : "other"); }
  void markObject(Ref* o) { log.push_back(o ? "object" : "null"); }
  std::vector<std::string> log;
};

using Sequencing = SceneTest;

TEST_F(Sequencing, CallsRunInOrderAtTheirMoment) {
  Recorder* r = Recorder::create();
  scene->addChild(r);
  engine::String* payload = engine::String::create("x");
  r->runAction(Sequence::create({CallFunc::create(r, callfunc(&Recorder::mark)), MoveTo::create(0.5f, Vec2(50, 0)),
                                 CallFunc::create(r, callfunc(&Recorder::mark)),
                                 CallFuncN::create(r, callfuncN(&Recorder::markNode)),
                                 MoveBy::create(0.5f, Vec2(50, 0)), CallFuncO::create(r, callfuncO(&Recorder::markObject),
                                                                                    payload),
                                 CallFunc::create(r, callfunc(&Recorder::mark))}));
  // The first call takes no time and runs before the move starts, so it sees x at 0 although this
  // frame also takes the move half way.
  step(1, 0.25f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"mark@0"}));
  // The move ends at 0.5 s and both calls follow in the same frame. The move must apply its end
  // position first, or mark would log a value short of 50.
  step(1, 0.25f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"mark@0", "mark@50", "node"}));
  step(2, 0.25f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"mark@0", "mark@50", "node", "object", "mark@100"}));
  EXPECT_EQ(r->numberOfRunningActions(), 0u);
}

// One 5 s frame covers the whole 0.2 s sequence. Each move still has to reach its own end before
// the call after it, giving 10 then 20; jumping straight to the end would log 20 twice or lose a
// call.
TEST_F(Sequencing, LongFrameRunsEveryPartOnce) {
  Recorder* r = Recorder::create();
  scene->addChild(r);
  r->runAction(Sequence::create({MoveTo::create(0.1f, Vec2(10, 0)), CallFunc::create(r, callfunc(&Recorder::mark)),
                                 MoveTo::create(0.1f, Vec2(20, 0)), CallFunc::create(r, callfunc(&Recorder::mark))}));
  step(1, 5.0f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"mark@10", "mark@20"}));
}

// Both parts are instant, so without a stop check between them the second call would run in the
// same frame as the first.
TEST_F(Sequencing, CallThatStopsActionsEndsTheSequence) {
  Recorder* r = Recorder::create();
  scene->addChild(r);
  r->runAction(Sequence::create({CallFunc::create([r] { r->stopAllActions(); }),
                                 CallFunc::create(r, callfunc(&Recorder::mark))}));
  step(1, 0.1f);
  EXPECT_TRUE(r->log.empty());
}

TEST_F(Sequencing, SpawnLastsAsLongAsItsLongestPart) {
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(Spawn::create({MoveTo::create(0.5f, Vec2(100, 0)), FadeOut::create(1)}));
  step(1, 0.5f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 100);
  // The fade is half way from 255 to 0, which is 127.5, so the tolerance of 1 accepts either
  // rounding.
  EXPECT_NEAR(n->getOpacity(), 128, 1);
  step(1, 0.5f);
  EXPECT_EQ(n->getOpacity(), 0);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(Sequencing, RepeatCountsAndRepeatForeverCarriesOver) {
  Recorder* r = Recorder::create();
  scene->addChild(r);
  r->runAction(Repeat::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create(r, callfunc(&Recorder::mark))}), 3));
  // Three rounds of 0.5 s take six frames; the seventh shows that no fourth round starts.
  step(7, 0.25f);
  EXPECT_EQ(r->log.size(), 3u);
  EXPECT_EQ(r->numberOfRunningActions(), 0u);

  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(RepeatForever::create(MoveBy::create(1, Vec2(100, 0))));
  // 1.25 s: one full pass (reset to its own start, +100), then a quarter more.
  step(1, 1.25f);
  // The 0.25 s left over from the first pass goes into the second: 100 + 0.25 * 100 = 125.
  // Dropping it would leave the node at 100.
  EXPECT_NEAR(n->getPositionX(), 125, 1e-3);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(Sequencing, StopByTagLeavesOthersRunning) {
  Node* n = Node::create();
  scene->addChild(n);
  Action* move = MoveBy::create(1, Vec2(100, 0));
  move->setTag(7);
  n->runAction(move);
  // Untagged and still unfinished at 0.75 s, so it is the one action that should remain at the
  // end.
  n->runAction(FadeTo::create(1, 0));
  ASSERT_EQ(n->getActionByTag(7), move);
  step(1, 0.5f);
  n->stopActionByTag(7);
  step(1, 0.25f);
  // Half of the move was done when it was stopped, and the later 0.25 s frame adds nothing.
  EXPECT_FLOAT_EQ(n->getPositionX(), 50);
  EXPECT_EQ(n->getActionByTag(7), nullptr);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(Sequencing, RemoveSelfTakesTheNodeOff) {
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(Sequence::create({DelayTime::create(0.2f), RemoveSelf::create()}));
  step(1, 0.1f);
  EXPECT_EQ(n->getParent(), scene);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  step(1, 0.1f);
  // Checked through the scene and not through n, whose last reference may have gone with the
  // removal.
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Sequencing, ShowHidePlaceAndTint) {
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(Sequence::create({Hide::create(), Place::create(Vec2(5, 6)), DelayTime::create(0.1f), Show::create(),
                                 TintTo::create(0.1f, 10, 20, 30)}));
  step(1, 0.05f);
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(n->getPosition(), Vec2(5, 6));
  // Now at 0.15 s: the delay ended at 0.1 s, Show has run and the tint is half way.
  step(2, 0.05f);
  EXPECT_TRUE(n->isVisible());
  // 0.25 s is past the 0.2 s total, so the tint has reached its target colour.
  step(2, 0.05f);
  EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
}

using PauseResume = SceneTest;

TEST_F(PauseResume, PausedTreeResumesWhereItWas) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  scene->addChild(parent);
  int ticks = 0;
  // Counts scheduled updates through a pointer to the test's own counter.
  struct Ticker : Node {
    int* count = nullptr;
    void update(float) override { ++*count; }
  };
  auto* ticker = new Ticker;
  ticker->count = &ticks;
  ticker->autorelease();
  // Sits two levels below the node that gets paused, so the pause has to reach the whole subtree,
  // scheduled updates as well as actions.
  child->addChild(ticker);
  ticker->scheduleUpdate();
  child->runAction(MoveTo::create(1, Vec2(100, 0)));

  step(1, 0.25f);
  EXPECT_FLOAT_EQ(child->getPositionX(), 25);
  EXPECT_EQ(ticks, 1);
  parent->pauseSchedulerAndActionsRecursive();
  // A full second passes, enough to finish the move if paused time were counted.
  step(4, 0.25f);
  EXPECT_FLOAT_EQ(child->getPositionX(), 25);
  EXPECT_EQ(ticks, 1);
  parent->resumeSchedulerAndActionsRecursive();
  step(1, 0.25f);
  // 25 + 25: the move goes on from where it stopped and does not catch up on the paused second.
  EXPECT_FLOAT_EQ(child->getPositionX(), 50);
  EXPECT_EQ(ticks, 2);
}

TEST_F(PauseResume, OffStageNodeRunsNothingUntilItEnters) {
  Node* n = Node::create();
  n->retain();  // off stage nothing else holds it
  n->runAction(MoveTo::create(1, Vec2(100, 0)));
  step(2, 0.25f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 0);
  scene->addChild(n);
  step(1, 0.25f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 25);
  // Passing false keeps the action on the node, so it only waits while off stage and goes on from
  // 25 after the next addChild.
  n->removeFromParentAndCleanup(false);
  step(1, 0.25f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 25);
  scene->addChild(n);
  // The scene holds the node again, so the reference taken above can be given back.
  n->release();
  step(1, 0.25f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 50);
}

// A game-side interval action: subclass, override update.
class Counter : public ActionInterval {
 public:
  // The duration has to be set before the action runs, as progress is worked out from it. seen is
  // kept as a bare pointer and must outlive the action.
  static Counter* create(float d, std::vector<float>* seen) {
    auto* c = new Counter;
    c->initWithDuration(d);
    c->m_seen = seen;
    c->autorelease();
    return c;
  }
  // t is progress from 0 to 1, not seconds.
  void update(float t) override { m_seen->push_back(t); }

 private:
  std::vector<float>* m_seen = nullptr;
};

TEST_F(PauseResume, CustomIntervalActionSeesProgress) {
  std::vector<float> seen;
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(Counter::create(0.1f, &seen));
  step(3, 1.0f / 30);
  // Stops the test on a wrong count, because the next lines index into the vector.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 1.0f / 3, 1e-4);
  // Three frames of 1/30 s make up the 0.1 s duration, so the last call must deliver full progress
  // or a custom action would stop short of its end state.
  EXPECT_FLOAT_EQ(seen[2], 1.0f);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

}  // namespace
