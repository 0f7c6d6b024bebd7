// Shared pieces of the SDK suites: calls into the Java stand-ins, the frame
// pump, and a fixture that starts the cross-thread queue and leaves the SDK
// manager logged out and the journals empty.
#pragma once
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "app/util/AsyncNotificationCenter.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "platform/PYLKManager.h"
#include "support/Deadline.h"
#include "support/JvmEnv.h"

namespace zr::test {

constexpr const char* kSdkClass = "com/varnel/pylk/api/KXPlatform";
constexpr const char* kIapClass = "com/varnel/gbrn/dovek/IapUtil";
constexpr const char* kAppUtilClass = "com/varnel/gbrn/dovek/AppUtil";

// Calls a static method of a stand-in; fails the test when it is missing
// or throws.
template <class R, class... A>
R callJava(const char* cls, const char* name, const char* sig, A... args) {
  engine::JniMethodInfo m;
  EXPECT_TRUE(engine::JniHelper::getStaticMethodInfo(m, cls, name, sig)) << cls << "." << name;
  if (!m.methodID) return R();
  auto finish = [&] {
    EXPECT_FALSE(engine::JniHelper::clearException(m.env)) << cls << "." << name << " threw";
    m.env->DeleteLocalRef(m.classID);
  };
  if constexpr (std::is_same_v<R, void>) {
    m.env->CallStaticVoidMethod(m.classID, m.methodID, args...);
    finish();
  } else if constexpr (std::is_same_v<R, bool>) {
    bool out = m.env->CallStaticBooleanMethod(m.classID, m.methodID, args...) == JNI_TRUE;
    finish();
    return out;
  } else {
    jobject out = m.env->CallStaticObjectMethod(m.classID, m.methodID, args...);
    finish();
    return out;
  }
}

// A new local Java string from UTF-8.
inline jstring jstr(const std::string& s) { return engine::JniHelper::newStringUTF(jniEnv(), s); }

// The stand-in's journal lines since the last take.
inline std::vector<std::string> journal(const char* cls) {
  auto array = static_cast<jobjectArray>(callJava<jobject>(cls, "takeJournal", "()[Ljava/lang/String;"));
  std::vector<std::string> out;
  if (!array) return out;
  JNIEnv* env = jniEnv();
  for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
    auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    out.push_back(engine::JniHelper::jstring2string(s));
    env->DeleteLocalRef(s);
  }
  env->DeleteLocalRef(array);
  return out;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line) return true;
  }
  return false;
}

// Waits until the SDK thread has delivered what it was given.
inline void drainSdk() { EXPECT_TRUE(callJava<bool>(kSdkClass, "drainReports", "()Z")); }

// Runs frames (no simulated time) until done() holds; false past the deadline.
inline bool pumpUntil(const std::function<bool()>& done) {
  return waitUntil(done, [] { engine::Director::getInstance()->mainLoop(0); });
}

// Delivers everything queued: the SDK thread's reports, then one frame.
inline void settle() {
  drainSdk();
  engine::Director::getInstance()->mainLoop(0);
}

class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's local references (strings made for calls) go with the frame.
    ASSERT_EQ(jniEnv()->PushLocalFrame(256), 0);
    AsyncNotificationCenter::getInstance()->start();
    callJava<void>(kSdkClass, "configureLogin", "(Ljava/lang/String;I)V", jstr("open-A"), 0);
    callJava<void>(kSdkClass, "setInstalled", "(Z)V", JNI_TRUE);
    callJava<void>(kSdkClass, "setPictureBase", "(Ljava/lang/String;)V", jstr("https://127.0.0.1/pic/"));
    settle();
    PYLKManager::getInstance()->reset();
    journal(kSdkClass);
    journal(kIapClass);
    journal(kAppUtilClass);
  }
  void TearDown() override {
    settle();
    PYLKManager::getInstance()->reset();
    PYLKManager::getInstance()->setIconDownloader(nullptr);
    engine::AutoreleasePool::getInstance()->clear();
    jniEnv()->PopLocalFrame(nullptr);
  }
  static PYLKManager* sdk() { return PYLKManager::getInstance(); }
};

}  // namespace zr::test
