// The device bridge over JNI. NoJavaSide runs in a JVM without the stand-in
// jar (platform_nojava_tests) and skips when the Java classes are present.
// Cases: NoJavaSide.EveryBridgeTakesItsFallback (table of every bridge and
// HardwareUtil fact), NoJavaSide.VoidBridgesCallNothing,
// NoJavaSide.RandomFallsBackToTheCLibrary, WithJavaSide.DeviceIdUpperCase,
// WithJavaSide.OSDescIsAndroidThenDescription, WithJavaSide.FactsComeFromJava.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/AppUtilJni.h"
#include "platform/CombineManager.h"
#include "platform/HardwareUtil.h"
#include "platform/JniStaticCall.h"
#include "support/JvmEnv.h"

namespace {

bool classPresent(const char* name) {
  JNIEnv* env = zr::test::jniEnv();
  jclass cls = env->FindClass(name);
  if (!cls) {
    // A failed FindClass() leaves a Java exception pending, and most JNI calls are not allowed
    // until it is cleared. Without this line the probe itself would trip the checks for pending
    // exceptions.
    env->ExceptionClear();
    return false;
  }
  // Native code that does not return to Java keeps its local references until they are deleted.
  env->DeleteLocalRef(cls);
  return true;
}

class NoJavaSide : public ::testing::Test {
 protected:
  // This fixture and WithJavaSide test for the same class with opposite outcomes, so in any one
  // JVM the tests of one of them are skipped.
  void SetUp() override {
    if (classPresent(kAppUtilClass)) GTEST_SKIP() << "the Java side is present; see platform_nojava_tests";
  }
  // Runs for skipped tests too. An exception left pending here would disturb the next JNI call,
  // which may belong to another test.
  void TearDown() override { EXPECT_FALSE(zr::test::jniEnv()->ExceptionCheck()) << "an exception was left pending"; }
};

// The value is held as a callable, so the bridge runs inside the loop, where its result and any
// exception can be reported under its name.
struct Fallback {
  const char* name;
  std::function<std::string()> actual;
  const char* expected;
};

// Brings integers, booleans and floating-point values to one text form for the table: false and 0
// both give "0", and a density of 1.0 gives "1".
std::string num(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// With no Java class to call, each bridge must return its own default. Most numbers fall back to
// 0, but the pixel density falls back to 1, and filterEmojiJNI() gives an empty string, not its
// input. HardwareUtil::getOSDesc() puts "Android" before a description that is itself
// "Android_Unknown", hence the doubled word.
TEST_F(NoJavaSide, EveryBridgeTakesItsFallback) {
  const Fallback cases[] = {
      {"getDeviceUniqueIdJNI", [] { return getDeviceUniqueIdJNI(); }, "020000000000"},
      {"getDeviceNameJNI", [] { return getDeviceNameJNI(); }, "Android_Unknown"},
      {"getDeviceDescJNI", [] { return getDeviceDescJNI(); }, "Android_Unknown"},
      {"getApiVersionJNI", [] { return num(getApiVersionJNI()); }, "0"},
      {"getBundleVersionNameJNI", [] { return getBundleVersionNameJNI(); }, "1.0.0.0"},
      {"getDeviceIpJNI", [] { return getDeviceIpJNI(); }, "0.0.0.0"},
      {"getDeviceMemorySizeJNI", [] { return num(getDeviceMemorySizeJNI()); }, "0"},
      {"getSDCardRootDirJNI", [] { return getSDCardRootDirJNI(); }, ""},
      {"isSDCardExistJNI", [] { return num(isSDCardExistJNI()); }, "0"},
      {"createFolderOnSDCardJNI", [] { return num(createFolderOnSDCardJNI("shots")); }, "0"},
      {"getCarrierNameJNI", [] { return getCarrierNameJNI(); }, ""},
      {"getNetworkTypeNameJNI", [] { return getNetworkTypeNameJNI(); }, ""},
      {"getCPUTypeNameJNI", [] { return getCPUTypeNameJNI(); }, ""},
      {"getCPUFrequenceJNI", [] { return num(getCPUFrequenceJNI()); }, "0"},
      {"getCPUCoreNumJNI", [] { return num(getCPUCoreNumJNI()); }, "0"},
      {"getScreenWidthJNI", [] { return num(getScreenWidthJNI()); }, "0"},
      {"getScreenHeightJNI", [] { return num(getScreenHeightJNI()); }, "0"},
      {"getPixelDensityJNI", [] { return num(getPixelDensityJNI()); }, "1"},
      {"isPackageInstalledJNI", [] { return num(isPackageInstalledJNI("com.example")); }, "0"},
      {"containEmojiJNI", [] { return num(containEmojiJNI("\xF0\x9F\x98\x80")); }, "0"},
      {"filterEmojiJNI", [] { return filterEmojiJNI("a\xF0\x9F\x98\x80"); }, ""},
      {"isNetworkOK_JNI", [] { return num(isNetworkOK_JNI()); }, "0"},
      {"HardwareUtil::uniqueDeviceIdentifier", [] { return HardwareUtil::uniqueDeviceIdentifier(); }, "020000000000"},
      {"HardwareUtil::getDeviceName", [] { return HardwareUtil::getDeviceName(); }, "Android_Unknown"},
      {"HardwareUtil::getOSDesc", [] { return HardwareUtil::getOSDesc(); }, "AndroidAndroid_Unknown"},
      {"HardwareUtil::getBundleVersionName", [] { return HardwareUtil::getBundleVersionName(); }, "1.0.0.0"},
      {"HardwareUtil::getIpAddress", [] { return HardwareUtil::getIpAddress(); }, "0.0.0.0"},
      {"HardwareUtil::getCarrierName", [] { return HardwareUtil::getCarrierName(); }, ""},
      {"HardwareUtil::getNetworkTypeName", [] { return HardwareUtil::getNetworkTypeName(); }, ""},
      {"HardwareUtil::getCPUTypeName", [] { return HardwareUtil::getCPUTypeName(); }, ""},
      {"HardwareUtil::getOSVersion", [] { return num(HardwareUtil::getOSVersion()); }, "0"},
      {"HardwareUtil::getOSType", [] { return num(HardwareUtil::getOSType()); }, "1"},
      {"HardwareUtil::getDeviceMemorySize", [] { return num(HardwareUtil::getDeviceMemorySize()); }, "0"},
      {"HardwareUtil::getCPUCoreNum", [] { return num(HardwareUtil::getCPUCoreNum()); }, "0"},
      {"HardwareUtil::getCPUFrequence", [] { return num(HardwareUtil::getCPUFrequence()); }, "0"},
      {"HardwareUtil::getScreenWidth", [] { return num(HardwareUtil::getScreenWidth()); }, "0"},
      {"HardwareUtil::getScreenHeight", [] { return num(HardwareUtil::getScreenHeight()); }, "0"},
      {"HardwareUtil::getPixelDensity", [] { return num(HardwareUtil::getPixelDensity()); }, "1"},
  };
  for (const Fallback& c : cases) {
    EXPECT_EQ(c.actual(), c.expected) << c.name;
    // Checked after each bridge, so a pending exception is reported under the name of the call
    // that left it; TearDown() could only say that there was one.
    EXPECT_FALSE(zr::test::jniEnv()->ExceptionCheck()) << c.name;
  }
}

// These calls return nothing to compare. The test passes when all of them come back without the
// Java side and leave no exception pending.
TEST_F(NoJavaSide, VoidBridgesCallNothing) {
  activateLocalNotificationJNI(3, "come back", 86399.9);
  deactivateLocalNotificationJNI(3);
  showStartNoticeJNI("http://127.0.0.1/notice");
  showChatViewJNI();
  showExitDialogJNI();
  showPYLKSelectAccountDialogJNI();
  synchChatListJNI(true, 0, 1, "me", "you", "hello", "12:00");
  syncFriendListJNI(42, "friend");
  showDetailInStoreJNI("com.example");
  showDetailInAllStoreJNI();
  resetFriendDataJNI();
  showNativeMsgJNI("toast");
  CombineManager::getInstance()->addItems("a", "b", "c", 1, 2);
  CombineManager::getInstance()->pay(6);
  EXPECT_FALSE(zr::test::jniEnv()->ExceptionCheck());
}

TEST_F(NoJavaSide, RandomFallsBackToTheCLibrary) {
  srand48(1234);
  // Values in a braced list are evaluated from left to right, so the array holds the three draws
  // in the order they were made.
  long expected[3] = {lrand48(), lrand48(), lrand48()};
  // The same seed replays the same sequence. The bridge must then return those three values in
  // order, which also shows that each call uses up exactly one draw.
  srand48(1234);
  // lrand48() stays between 0 and 2^31 - 1, so the cast to int loses nothing.
  for (long value : expected) EXPECT_EQ(getNextRandomIntJNI(), static_cast<int>(value));
}

class WithJavaSide : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!classPresent(kAppUtilClass)) GTEST_SKIP() << "runs with the stand-in jar";
  }
  // Asks the Java method directly, without the bridge under test, which gives the tests an
  // independent value to compare with. "<missing>" is the text handed in as the default.
  static std::string javaText(const char* method) {
    return JniStaticCall(kAppUtilClass, method, "()Ljava/lang/String;").callString("<missing>");
  }
};

TEST_F(WithJavaSide, DeviceIdUpperCase) {
  std::string raw = javaText("getUniqueDeviceId");
  // Without this check a failed call would be compared as if "<missing>" were the device id.
  ASSERT_NE(raw, "<missing>");
  std::string upper = raw;
  // toupper() is only defined for values of unsigned char and EOF, so a plain char, which may be
  // negative, is converted first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(HardwareUtil::uniqueDeviceIdentifier(), upper);
}

// The two parts are joined with no separator between them.
TEST_F(WithJavaSide, OSDescIsAndroidThenDescription) {
  EXPECT_EQ(HardwareUtil::getOSDesc(), "Android" + javaText("getDeviceDesc"));
}

TEST_F(WithJavaSide, FactsComeFromJava) {
  EXPECT_EQ(HardwareUtil::getDeviceName(), javaText("getDeviceName"));
  EXPECT_EQ(HardwareUtil::getBundleVersionName(), javaText("getBundleVersionName"));
  // The real figures depend on the device, so only a lower bound is tested. Since the fallback for
  // both is 0, a value above 0 must have come from Java.
  EXPECT_GT(HardwareUtil::getCPUCoreNum(), 0);
  EXPECT_GT(HardwareUtil::getDeviceMemorySize(), 0);
  // Zero is a legal random number, so this bound includes it.
  EXPECT_GE(getNextRandomIntJNI(), 0);
  EXPECT_FALSE(zr::test::jniEnv()->ExceptionCheck());
}

}  // namespace
