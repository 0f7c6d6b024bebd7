/*
 * Computes reminder delays in seconds. The build method gathers two fixed times of day, the days
 * after sign-in, the days after leaving and the strength refill. Its day lists must match the id
 * and key switches, as their fallback values are not checked there.
 */
#include "data/model/LocalNotificationPlan.h"

int64_t LocalNotificationPlan::untilTimeOfDay(int secondsSinceMidnight, int targetSeconds) {
  int64_t d = static_cast<int64_t>(targetSeconds) - secondsSinceMidnight;
  // At 13:00, noon is 43200 - 46800 = -3600, which becomes 82800, tomorrow's noon.
  if (d <= 0) d += 86400;
  return d;
}

int LocalNotificationPlan::idForDaysAfterSign(int days) {
  switch (days) {
    case 1: return 2;
    case 2: return 3;
    case 6: return 4;
    default: return -1;
  }
}

const char* LocalNotificationPlan::keyForDaysAfterSign(int days) {
  switch (days) {
    case 1: return "Common_Push_NextStay";
    case 2: return "Common_Push_ThreeStay";
    case 6: return "Common_Push_WeekStay";
    default: return nullptr;
  }
}

int LocalNotificationPlan::idForDaysAfterQuit(int days) {
  switch (days) {
    case 1: return 5;
    case 7: return 6;
    default: return -1;
  }
}

const char* LocalNotificationPlan::keyForDaysAfterQuit(int days) {
  switch (days) {
    case 1: return "Common_PushOneDay";
    case 7: return "Common_PushOneWeek";
    default: return nullptr;
  }
}

std::vector<LocalNotification> LocalNotificationPlan::build(int secondsSinceMidnight, int64_t now, int64_t signTime,
                                                            int strength, int strengthMax) {
  std::vector<LocalNotification> out;
  out.push_back({0, "Common_Push", untilTimeOfDay(secondsSinceMidnight, 12 * 3600)});
  out.push_back({1, "Common_Push", untilTimeOfDay(secondsSinceMidnight, 18 * 3600)});
  for (int days : {1, 2, 6}) {
    // Signed in 108000 s ago, day 1 gives -21600 and is dropped, while day 2 gives 64800.
    const int64_t delay = afterSign(signTime, now, days);
    if (delay > 0) out.push_back({idForDaysAfterSign(days), keyForDaysAfterSign(days), delay});
  }
  for (int days : {1, 7}) {
    // Counted from now, these delays are always positive and need no test.
    out.push_back({idForDaysAfterQuit(days), keyForDaysAfterQuit(days), static_cast<int64_t>(days) * 86400});
  }
  const int64_t full = untilStrengthFull(strength, strengthMax);
  // Strength 95 of 100 gives 1500 s; at or above the maximum nothing is added.
  if (full > 0) out.push_back({7, "Common_PushStrFull", full});
  return out;
}
