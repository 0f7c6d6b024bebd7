// LocalNotificationPlan: the eight reminders scheduled when the application
// goes to the background: which id, which text key, and after how many
// seconds. Pure arithmetic, so every boundary can be checked without a device.
#pragma once
#include <cstdint>
#include <vector>

struct LocalNotification {
  int id;
  const char* key;
  int64_t delay;
};

class LocalNotificationPlan {
 public:
  static constexpr int kCount = 8;

  // Seconds from the local time of day until the next targetSeconds after
  // midnight; a full day when it is that time now.
  static int64_t untilTimeOfDay(int secondsSinceMidnight, int targetSeconds);
  // Notification ids 2, 3, 4 for 1, 2 and 6 days after the sign-in; -1 for
  // any other day count.
  static int idForDaysAfterSign(int days);
  // Ids 5 and 6 for 1 and 7 days after leaving; -1 otherwise.
  static int idForDaysAfterQuit(int days);
  static int64_t afterSign(int64_t signTime, int64_t now, int days) {
    return signTime + static_cast<int64_t>(days) * 86400 - now;
  }
  // A whole 300 s per missing point (the running countdown is not used).
  static int64_t untilStrengthFull(int strength, int strengthMax) {
    return (static_cast<int64_t>(strengthMax) - strength) * 300;
  }
  static const char* keyForDaysAfterSign(int days);
  static const char* keyForDaysAfterQuit(int days);

  // Every notification that is due, in scheduling order; those whose delay is
  // not positive are left out.
  static std::vector<LocalNotification> build(int secondsSinceMidnight, int64_t now, int64_t signTime, int strength,
                                              int strengthMax);
};
