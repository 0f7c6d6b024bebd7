// Local reminders.
// Cases: the noon and six o'clock delays at their boundaries; the sign-in
// reminders kept only while positive (ids 2 to 4) and unknown day counts
// ignored; the quit reminders; the strength-full delay from missing points
// only; the whole plan's ids and order; the seconds handed to Java (truncated,
// held to the int range); the bridge taking its fallback without a JVM.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "data/model/GameData.h"
#include "data/model/LocalNotificationPlan.h"
#include "engine/JniHelper.h"
#include "platform/JniStaticCall.h"
#include "platform/NativeUIManager.h"

namespace {

struct TimeOfDayCase {
  int hour, minute, second, target;
  int64_t want;
};

// A time equal to the target counts as passed and waits a whole day: 12:00:00 to noon is 86400,
// not 0. When the target is already behind, a day is added: 23:59:59 is second 86399, so six
// o'clock is 64800 - 86399 + 86400 = 64801 away.
TEST(LocalNotificationPlan, DelayUntilTimeOfDay) {
  const TimeOfDayCase cases[] = {
      {17, 59, 59, 18 * 3600, 1},         {17, 59, 59, 12 * 3600, 18 * 3600 + 1},
      {12, 0, 0, 12 * 3600, 86400},       {11, 59, 59, 12 * 3600, 1},
      {0, 0, 0, 12 * 3600, 43200},        {18, 0, 1, 18 * 3600, 86399},
      {23, 59, 59, 18 * 3600, 18 * 3600 + 1},
  };
  for (const TimeOfDayCase& c : cases) {
    const int s = c.hour * 3600 + c.minute * 60 + c.second;
    EXPECT_EQ(LocalNotificationPlan::untilTimeOfDay(s, c.target), c.want) << c.hour << ":" << c.minute << ":" << c.second;
  }
}

TEST(LocalNotificationPlan, SignInRemindersOnlyWhilePositive) {
  const int64_t now = 1000000;
  struct Case {
    int64_t signAgo;
    int wantIds[3];
  };
  // Ids 2, 3 and 4 fall due 1, 2 and 6 days after the sign-in. At exactly 86400 seconds id 2 has 0
  // left and drops out, while one second short of six days id 4 is still kept with 1 second. The
  // value -1 fills unused places.
  const Case cases[] = {
      {0, {2, 3, 4}},
      {86400 - 1, {2, 3, 4}},
      {86400, {3, 4, -1}},
      {6 * 86400 - 1, {4, -1, -1}},
      {6 * 86400, {-1, -1, -1}},
      {7 * 86400, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    for (const LocalNotification& n : LocalNotificationPlan::build(0, now, now - c.signAgo, 20, 20)) {
      // The plan also holds reminders that do not depend on the sign-in, such as 0 and 1, so these
      // are filtered out before comparing.
      if (n.id >= 2 && n.id <= 4) got.push_back(n.id);
    }
    std::vector<int> want;
    for (int id : c.wantIds) {
      if (id >= 0) want.push_back(id);
    }
    EXPECT_EQ(got, want) << c.signAgo;
  }
  EXPECT_EQ(LocalNotificationPlan::afterSign(now, now, 2), 2 * 86400);
  // Each row is a day count, the id expected after a sign-in and the id expected after quitting.
  // The two lookups have separate sets of days: 1 gives id 2 in one and id 5 in the other, while 7
  // is known only to the second. An unknown count gives -1.
  const int dayCounts[][3] = {{1, 2, 5}, {2, 3, -1}, {6, 4, -1}, {7, -1, 6}, {3, -1, -1}, {0, -1, -1}};
  for (const auto& d : dayCounts) {
    EXPECT_EQ(LocalNotificationPlan::idForDaysAfterSign(d[0]), d[1]) << d[0];
    EXPECT_EQ(LocalNotificationPlan::idForDaysAfterQuit(d[0]), d[2]) << d[0];
  }
}

// Each missing point takes 300 seconds, so 0 of 20 gives 6000. The result is not held at 0:
// strength above the maximum goes negative, 25 of 20 giving -1500, and it is left to build to drop
// a delay that is not positive.
TEST(LocalNotificationPlan, StrengthFullCountsWholeIntervals) {
  EXPECT_EQ(LocalNotificationPlan::untilStrengthFull(19, 20), 300);
  EXPECT_EQ(LocalNotificationPlan::untilStrengthFull(0, 20), 6000);
  EXPECT_EQ(LocalNotificationPlan::untilStrengthFull(20, 20), 0);
  EXPECT_EQ(LocalNotificationPlan::untilStrengthFull(25, 20), -1500);
}

TEST(LocalNotificationPlan, WholePlanInSchedulingOrder) {
  const int64_t now = 5000000;
  // The second of the day and the epoch second are separate arguments and need not agree; here
  // 5000000 is not 17:59:59 in UTC. The first drives ids 0 and 1, the second only the distance to
  // the sign-in.
  const auto plan = LocalNotificationPlan::build(17 * 3600 + 59 * 60 + 59, now, now - 100, 10, 20);
  // This has to stop the test on failure, because the loop below uses the plan's size to index two
  // tables of eight entries.
  ASSERT_EQ(plan.size(), 8u);
  const int64_t want[][2] = {{0, 18 * 3600 + 1}, {1, 1},         {2, 86300},  {3, 2 * 86400 - 100},
                             {4, 6 * 86400 - 100}, {5, 86400}, {6, 7 * 86400}, {7, 3000}};
  const char* keys[] = {"Common_Push",         "Common_Push",       "Common_Push_NextStay", "Common_Push_ThreeStay",
                        "Common_Push_WeekStay", "Common_PushOneDay", "Common_PushOneWeek",   "Common_PushStrFull"};
  for (size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(plan[i].id, want[i][0]);
    EXPECT_EQ(plan[i].delay, want[i][1]) << "id " << plan[i].id;
    EXPECT_STREQ(plan[i].key, keys[i]);
  }
  // A sign-in at 0 lies about 57 days before now, so ids 2 to 4 drop out, and full strength drops
  // 7. That leaves 0, 1, 5 and 6.
  const auto full = LocalNotificationPlan::build(0, now, 0, 20, 20);
  for (const LocalNotification& n : full) EXPECT_NE(n.id, 7);
  EXPECT_EQ(full.size(), 4u);
}

// Converting a double outside the int range, or NaN, to int is undefined in C++, so these values
// need handling before the cast. Truncation goes towards zero, which is why -0.5 gives 0 and not
// -1.
TEST(NativeUIManager, SecondsReachJavaTruncated) {
  EXPECT_EQ(NativeUIManager::toJavaSeconds(86399.9), 86399);
  EXPECT_EQ(NativeUIManager::toJavaSeconds(-0.5), 0);
  EXPECT_EQ(NativeUIManager::toJavaSeconds(1e300), INT_MAX);
  EXPECT_EQ(NativeUIManager::toJavaSeconds(-1e300), INT_MIN);
  EXPECT_EQ(NativeUIManager::toJavaSeconds(std::nan("")), 0);
}

TEST(NativeUIManager, WithoutJavaEveryCallIsANoOp) {
  // No JVM in this binary: the bridge finds no Java method, so each call
  // takes its fallback (nothing is called, nothing thrown, nothing kept).
  ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
  EXPECT_EQ(engine::JniHelper::getEnv(), nullptr);
  for (const char* method : {"activateLocalNotification", "deactivateLocalNotification"}) {
    // The signature is part of a JNI lookup and differs per method: cancelling takes just the id,
    // while scheduling takes the id, the text and the seconds.
    JniStaticCall bridge("com/varnel/gbrn/dovek/AppUtil", method,
                         std::string(method) == "deactivateLocalNotification" ? "(I)V" : "(ILjava/lang/String;I)V");
    EXPECT_FALSE(bridge.found()) << method;
    bridge.callVoid(static_cast<jint>(3));
    EXPECT_FALSE(bridge.hasThrown()) << method;
  }
  // The same fallback is now reached through the manager and then through the whole game data, so
  // neither layer may rely on a Java method being there.
  NativeUIManager::getInstance()->activateLocalNotification(3, "text", 86399.9);
  NativeUIManager::getInstance()->deactivateLocalNotification(-1);
  NativeUIManager::getInstance()->deactivateLocalNotification(3);
  GetGameData()->activateLocalNotifications();
  GetGameData()->deactivateLocalNotifications();
  EXPECT_EQ(engine::JniHelper::getJavaVM(), nullptr) << "no VM was made on the way";
}

}  // namespace
