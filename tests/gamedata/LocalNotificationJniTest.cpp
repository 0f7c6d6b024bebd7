// Local reminders through the Java bridge.
// Cases: going to the background at 17:59:59 local time schedules the eight
// reminders with their ids, texts and delays as Java receives them; a sign-in
// older than six days and full strength schedule none of 2 to 4 and 7; coming
// back cancels all eight; id -1 cancels nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/Clock.h"
#include "engine/JniHelper.h"
#include "platform/NativeUIManager.h"
#include "support/JvmEnv.h"

namespace {

const char* const kAppUtil = "com/varnel/gbrn/dovek/AppUtil";

// Runs a static AppUtil method that takes nothing and returns a String array, and copies the array
// out. A missing method fails the test and gives an empty list; a Java exception or a null array
// also gives an empty list, but without a failure of its own.
std::vector<std::string> callLines(const char* method) {
  std::vector<std::string> out;
  engine::JniMethodInfo m;
  if (!engine::JniHelper::getStaticMethodInfo(m, kAppUtil, method, "()[Ljava/lang/String;")) {
    ADD_FAILURE() << "AppUtil." << method << " is missing";
    return out;
  }
  auto lines = static_cast<jobjectArray>(m.env->CallStaticObjectMethod(m.classID, m.methodID));
  if (!engine::JniHelper::clearException(m.env) && lines) {
    for (jsize i = 0; i < m.env->GetArrayLength(lines); ++i) {
      auto line = static_cast<jstring>(m.env->GetObjectArrayElement(lines, i));
      out.push_back(engine::JniHelper::jstring2string(line));
      // GetObjectArrayElement makes a new local reference on each pass, so releasing it here keeps
      // the number of live references constant however long the array is.
      m.env->DeleteLocalRef(line);
    }
    m.env->DeleteLocalRef(lines);
  }
  m.env->DeleteLocalRef(m.classID);
  return out;
}

class Reminders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The noon and six o'clock reminders depend on local time. With TZ set and reread by tzset,
    // the fixed clock below means 17:59:59 on any machine.
    setenv("TZ", "UTC", 1);
    tzset();
    // 2024-01-02 17:59:59 UTC.
    engine::Clock::setSource([] { return int64_t{1704218399} * 1000; });
    GetGameData()->reset();
    GetGameData()->deactivateLocalNotifications();
    // Called for its effect: taking the journal empties it, so a case sees just the calls it makes
    // itself. It comes after the cancelling above, which may add entries too.
    callLines("takeJournal");
  }
  void TearDown() override {
    engine::Clock::setSource(nullptr);
    GameData::setSignTimeSource(nullptr);
    GetGameData()->deactivateLocalNotifications();
    GetGameData()->reset();
  }
};

TEST_F(Reminders, BackgroundSchedulesAllEight) {
  constexpr int64_t now = 1704218399;
  // The lambda needs no capture because now is constexpr. A sign-in 100 seconds old takes 100 off
  // each sign-in delay, for example 86400 - 100 = 86300 for id 2.
  GameData::setSignTimeSource([] { return now - 100; });
  GetGameData()->getPlayerData()->setStrength(10);
  GetGameData()->getPlayerData()->setStrengthMax(20);
  GetGameData()->activateLocalNotifications();
  // From 17:59:59 the next noon is 18 hours and 1 second away, 64801, and six o'clock is 1 second
  // away. Ten missing strength points at 300 seconds each give 3000.
  const std::vector<std::string> want = {
      "0 64801 Common_Push",           "1 1 Common_Push",
      "2 86300 Common_Push_NextStay",  "3 172700 Common_Push_ThreeStay",
      "4 518300 Common_Push_WeekStay", "5 86400 Common_PushOneDay",
      "6 604800 Common_PushOneWeek",   "7 3000 Common_PushStrFull",
  };
  EXPECT_EQ(callLines("scheduledNotifications"), want);

  GetGameData()->deactivateLocalNotifications();
  EXPECT_TRUE(callLines("scheduledNotifications").empty());
}

TEST_F(Reminders, OldSignInAndFullStrengthScheduleOnlyTheFixedOnes) {
  constexpr int64_t now = 1704218399;
  // Exactly six days is the boundary: the longest sign-in reminder comes to 0 seconds, and a delay
  // must be positive to be scheduled.
  GameData::setSignTimeSource([] { return now - 6 * 86400; });
  GetGameData()->getPlayerData()->setStrength(20);
  GetGameData()->getPlayerData()->setStrengthMax(20);
  GetGameData()->activateLocalNotifications();
  const std::vector<std::string> want = {"0 64801 Common_Push", "1 1 Common_Push", "5 86400 Common_PushOneDay",
                                         "6 604800 Common_PushOneWeek"};
  EXPECT_EQ(callLines("scheduledNotifications"), want);
}

TEST_F(Reminders, CancelNoneAndFractionalSeconds) {
  NativeUIManager::getInstance()->activateLocalNotification(3, "t", 86399.9);
  EXPECT_EQ(callLines("scheduledNotifications"), std::vector<std::string>{"3 86399 t"});
  callLines("takeJournal");
  // The journal was emptied just before, so even a cancel call that had no visible effect on the
  // schedule would show up in it.
  NativeUIManager::getInstance()->deactivateLocalNotification(-1);
  EXPECT_TRUE(callLines("takeJournal").empty());
}

}  // namespace
