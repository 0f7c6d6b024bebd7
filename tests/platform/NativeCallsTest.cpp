// The native-UI, notification, store and emoji bridges against the Java
// stand-in, which keeps a journal of the calls it got.
// Cases: NativeCalls.NotificationSecondsTruncate, NativeCalls.UiCallsReachJava
// (texts with CJK and emoji intact), NativeCalls.Emoji (table),
// NativeCalls.NoPackagesInstalled, NativeCalls.CombineManagerReachesJava.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JniHelper.h"
#include "platform/AppUtilJni.h"
#include "platform/CombineManager.h"
#include "support/JvmEnv.h"

namespace {

// Calls the native wrappers and then asks the Java side, as lists of text lines, what it recorded.
// Every read goes through javaLines, which invokes a static Java method without arguments that
// returns String[], and gives an empty list when the class or method is missing or the call
// throws. The fixture skips the tests when the Java class is absent, and reads takeJournal once
// beforehand so that calls from earlier tests do not show up in the exact comparisons. A test
// therefore makes its calls first and reads the journal last.
std::vector<std::string> javaLines(const char* method, const char* className = kAppUtilClass) {
  std::vector<std::string> out;
  JNIEnv* env = zr::test::jniEnv();
  jclass cls = env->FindClass(className);
  // A failed FindClass leaves a Java exception pending, and few JNI functions may be called until
  // it is cleared.
  if (!cls) {
    env->ExceptionClear();
    return out;
  }
  jmethodID id = env->GetStaticMethodID(cls, method, "()[Ljava/lang/String;");
  // With a null id nothing is called; the NoSuchMethodError left by the lookup is cleared by the
  // check below, as is an exception thrown by the method itself.
  auto lines = id ? static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, id)) : nullptr;
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    lines = nullptr;
  }
  if (lines) {
    for (jsize i = 0; i < env->GetArrayLength(lines); ++i) {
      auto line = static_cast<jstring>(env->GetObjectArrayElement(lines, i));
      out.push_back(engine::JniHelper::jstring2string(line));
      // Each element comes as a new local reference, so freeing it per round keeps a long list
      // from filling the local reference table.
      env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(lines);
  }
  env->ExceptionClear();
  env->DeleteLocalRef(cls);
  return out;
}

class NativeCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    JNIEnv* env = zr::test::jniEnv();
    jclass cls = env->FindClass(kAppUtilClass);
    if (!cls) {
      env->ExceptionClear();
      GTEST_SKIP() << "runs with the stand-in jar";
    }
    env->DeleteLocalRef(cls);
    javaLines("takeJournal");
  }
};

TEST_F(NativeCalls, NotificationSecondsTruncate) {
  // The delay is cut toward zero, not rounded: 86399.9 becomes 86399 and 0.99 becomes 0.
  activateLocalNotificationJNI(3, "stamina full", 86399.9);
  activateLocalNotificationJNI(5, "tower", 0.99);
  EXPECT_EQ(javaLines("scheduledNotifications"), (std::vector<std::string>{"3 86399 stamina full", "5 0 tower"}));
  deactivateLocalNotificationJNI(3);
  deactivateLocalNotificationJNI(5);
  EXPECT_TRUE(javaLines("scheduledNotifications").empty());
}

TEST_F(NativeCalls, UiCallsReachJava) {
  // JNI's modified UTF-8 has no four-byte form, so the emoji would be damaged by a conversion that
  // only suits the CJK characters.
  const std::string nick = "\xE5\xB0\x8F\xE6\x98\x8E\xF0\x9F\x98\x80";  // two CJK characters and an emoji
  synchChatListJNI(true, 1, 42, nick, "bob", "hi " + nick, "12:30");
  syncFriendListJNI(7, nick);
  resetFriendDataJNI();
  showNativeMsgJNI("saved");
  showExitDialogJNI();
  showChatViewJNI();
  showStartNoticeJNI("http://127.0.0.1/notice");
  showDetailInStoreJNI("com.example.game");
  showDetailInAllStoreJNI();
  showPYLKSelectAccountDialogJNI();
  EXPECT_EQ(javaLines("takeJournal"),
            (std::vector<std::string>{"synchChatMessage true 1 42 " + nick + " bob hi " + nick + " 12:30",
                                      "synchFriendList 7 " + nick, "resetFriendData", "showNativeMsg saved",
                                      "showExitDialog", "showChatView",
                                      "showStartNoticeMessage http://127.0.0.1/notice",
                                      "showDetailInStore com.example.game", "showDetailInAllStore",
                                      "showPYLKSelectAccountDialog"}));
}

TEST_F(NativeCalls, Emoji) {
  // The third text is split in two literals because a hex escape takes every hex digit after it,
  // and "b" is one. In the fourth, both characters before the "!" must go.
  struct Case {
    const char* text;
    bool contains;
    const char* filtered;
  } cases[] = {{"plain", false, "plain"},
               {"\xE5\xB0\x8F\xE6\x98\x8E", false, "\xE5\xB0\x8F\xE6\x98\x8E"},
               {"a\xF0\x9F\x98\x80" "b", true, "ab"},
               {"\xE2\x9D\xA4\xEF\xB8\x8F!", true, "!"},
               {"", false, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(containEmojiJNI(c.text), c.contains) << c.text;
    EXPECT_EQ(filterEmojiJNI(c.text), c.filtered) << c.text;
  }
}

TEST_F(NativeCalls, NoPackagesInstalled) {
  EXPECT_FALSE(isPackageInstalledJNI("com.example.other"));
  EXPECT_FALSE(isPackageInstalledJNI(""));
}

TEST_F(NativeCalls, CombineManagerReachesJava) {
  const char* const kCombine = "com/varnel/gbrn/dovek/CombineManager";
  // This class keeps its own journal, which SetUp did not read, so it is emptied here.
  javaLines("takeJournal", kCombine);
  CombineManager::getInstance()->addItems("gem", "\xE5\xB0\x8F", "x", 3, 1);
  CombineManager::getInstance()->pay(60);
  EXPECT_EQ(javaLines("takeJournal", kCombine),
            (std::vector<std::string>{"addItems gem \xE5\xB0\x8F x 3 1", "pay 60"}));
}

}  // namespace
