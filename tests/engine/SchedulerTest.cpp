// Scheduler behaviour, stepped frame by frame:
// - interval timers at 1/30 s frames fire on the frame that reaches the interval
// - delay, repeat counts, catch-up after a long frame (bounded)
// - updates run by priority before timers; pause/resume per target, also for
//   timers added while paused
// - a callback may unschedule itself or another entry mid-frame
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scheduler.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 30;
int g_target1, g_target2;
}  // namespace

TEST(Scheduler, IntervalTimerFiresOnTheFrameReachingIt) {
  Scheduler s;
  std::vector<int> frames;
  int frame = 0;
  s.schedule([&](float) { frames.push_back(frame); }, &g_target1, 0.1f, Scheduler::kRepeatForever, 0, false, "tick");
  for (frame = 1; frame <= 9; ++frame) s.update(kFrame);
  EXPECT_EQ(frames, (std::vector<int>{3, 6, 9}));
}

TEST(Scheduler, DelayRepeatAndCatchUp) {
  Scheduler s;
  int count = 0;
  s.schedule([&](float) { ++count; }, &g_target1, 0.5f, 2, 1.0f, false, "r");
  s.update(0.9f);
  EXPECT_EQ(count, 0);
  s.update(0.1f);
  EXPECT_EQ(count, 1);  // the first firing after the delay
  s.update(5.0f);       // catches up but repeat 2 means three firings in all
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(s.isScheduled("r", &g_target1));

  int fast = 0;
  s.schedule([&](float) { ++fast; }, &g_target1, 0.01f, Scheduler::kRepeatForever, 0, false, "fast");
  s.update(10.0f);
  EXPECT_EQ(fast, Scheduler::kMaxCatchUp);
}

TEST(Scheduler, UpdatesByPriorityThenTimers) {
  Scheduler s;
  std::string order;
  s.schedule([&](float) { order += "T"; }, &g_target1, 0, Scheduler::kRepeatForever, 0, false, "t");
  s.scheduleUpdate(&g_target2, 5, false, [&](float) { order += "5"; });
  s.scheduleUpdate(&g_target1, -1, false, [&](float) { order += "1"; });
  s.update(kFrame);
  EXPECT_EQ(order, "15T");
}

TEST(Scheduler, PauseCoversLaterTimersAndResumes) {
  Scheduler s;
  int a = 0, b = 0;
  s.scheduleUpdate(&g_target1, 0, false, [&](float) { ++a; });
  s.pauseTarget(&g_target1);
  s.schedule([&](float) { ++b; }, &g_target1, 0, Scheduler::kRepeatForever, 0, false, "later");
  s.update(kFrame);
  EXPECT_EQ(a + b, 0);
  s.resumeTarget(&g_target1);
  s.update(kFrame);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST(Scheduler, CallbackUnschedulesItselfAndOthers) {
  Scheduler s;
  int self = 0, other = 0;
  s.schedule(
      [&](float) {
        ++self;
        s.unschedule("self", &g_target1);
        s.unscheduleAllForTarget(&g_target2);
      },
      &g_target1, 0, Scheduler::kRepeatForever, 0, false, "self");
  s.schedule([&](float) { ++other; }, &g_target2, 0, Scheduler::kRepeatForever, 0, false, "other");
  s.update(kFrame);
  s.update(kFrame);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(other, 0);
}
