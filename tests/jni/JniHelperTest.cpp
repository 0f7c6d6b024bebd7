// JniHelper against a real VM:
// - JNI_OnLoad handed the library the VM, and the main thread's environment is the VM's
// - a missing class, a missing method, a wrong signature or the wrong kind of
//   method fails the lookup with no exception left pending, so the caller's
//   fallback and later JNI calls work
// - a present method is found with a class reference the caller owns
// - a native thread attaches itself on first use, keeps one environment, and
//   is detached when it ends; several threads attach at once
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/JniHelper.h"
#include "jni/JavaCalls.h"
#include "support/JvmEnv.h"

using engine::JniHelper;
using engine::JniMethodInfo;

TEST(JniOnLoad, HandedTheLibraryTheVm) {
  ASSERT_NE(zr::test::javaVM(), nullptr);
  EXPECT_EQ(JniHelper::getJavaVM(), zr::test::javaVM());
  EXPECT_EQ(JniHelper::getEnv(), zr::test::jniEnv());
}

namespace {

struct Lookup {
  const char* name;
  const char* className;
  const char* method;
  const char* signature;
  bool isStatic;
};

void PrintTo(const Lookup& l, std::ostream* os) { *os << l.name; }

class JniHelperMissing : public ::testing::TestWithParam<Lookup> {};

// The pattern every bridge function follows: look up, fall back when missing.
int lookUpOr(const Lookup& l, int fallback, JniMethodInfo& info) {
  bool found = l.isStatic ? JniHelper::getStaticMethodInfo(info, l.className, l.method, l.signature)
                          : JniHelper::getMethodInfo(info, l.className, l.method, l.signature);
  if (!found) return fallback;
  info.env->DeleteLocalRef(info.classID);
  return -1;
}

}  // namespace

TEST_P(JniHelperMissing, TakesTheFallbackWithNothingPending) {
  const Lookup& l = GetParam();
  JNIEnv* env = zr::test::jniEnv();
  JniMethodInfo info;
  info.classID = reinterpret_cast<jclass>(&info);  // must be cleared
  EXPECT_EQ(lookUpOr(l, 7, info), 7);
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(info.env, nullptr);
  EXPECT_EQ(info.classID, nullptr);
  EXPECT_EQ(info.methodID, nullptr);

  // A pending exception would make this call undefined (and CheckJNI abort).
  jclass string = env->FindClass("java/lang/String");
  EXPECT_NE(string, nullptr);
  env->DeleteLocalRef(string);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JniHelperMissing,
    ::testing::Values(Lookup{"MissingClass", "com/varnel/gbrn/dovek/NoSuchUtil", "getDeviceName",
                             "()Ljava/lang/String;", true},
                      Lookup{"MissingMethod", "com/varnel/gbrn/dovek/AppUtil", "getNoSuchFact", "()I", true},
                      Lookup{"WrongSignature", "com/varnel/gbrn/dovek/AppUtil", "getAPIVersion", "()J", true},
                      Lookup{"StaticAsInstance", "com/varnel/gbrn/dovek/AppUtil", "getAPIVersion", "()I", false},
                      Lookup{"InstanceAsStatic", "java/lang/Object", "hashCode", "()I", true},
                      Lookup{"MalformedSignature", "java/lang/Object", "hashCode", "I", true},
                      Lookup{"DottedClassName", "java.lang.Object", "hashCode", "()I", false},
                      Lookup{"NullName", "java/lang/Object", nullptr, "()I", false}),
    [](const ::testing::TestParamInfo<Lookup>& info) { return std::string(info.param.name); });

TEST(JniHelperLookup, FindsPresentMethodsWithAnOwnedClassReference) {
  JniMethodInfo info;
  ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "org/engine/lib/EngineHelper", "isNetworkOK", "()Z"));
  EXPECT_EQ(info.env, zr::test::jniEnv());
  ASSERT_NE(info.classID, nullptr);
  EXPECT_EQ(info.env->GetObjectRefType(info.classID), JNILocalRefType);
  info.env->CallStaticBooleanMethod(info.classID, info.methodID);
  EXPECT_FALSE(JniHelper::clearException(info.env));
  info.env->DeleteLocalRef(info.classID);

  ASSERT_TRUE(JniHelper::getMethodInfo(info, "java/lang/Object", "hashCode", "()I"));
  info.env->DeleteLocalRef(info.classID);
}

TEST(JniHelperLookup, ClearExceptionReportsWhetherOneWasPending) {
  JNIEnv* env = zr::test::jniEnv();
  EXPECT_FALSE(JniHelper::clearException(env));
  EXPECT_EQ(env->FindClass("no/such/Type"), nullptr);
  EXPECT_TRUE(JniHelper::clearException(env));
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(JniHelper::clearException(nullptr));
}

namespace {

// What a native thread sees: its environment twice, whether that differs from
// the main thread's, a call made through it, and its Java thread object.
struct ThreadView {
  JNIEnv* first = nullptr;
  JNIEnv* second = nullptr;
  bool called = false;
  jobject javaThread = nullptr;  // a global reference
};

void attachAndCall(ThreadView& view) {
  view.first = JniHelper::getEnv();
  view.second = JniHelper::getEnv();
  if (!view.first) return;
  JNIEnv* env = view.first;
  // Found through the system class loader, as the library's own threads do here.
  JniMethodInfo info;
  if (JniHelper::getStaticMethodInfo(info, "org/engine/lib/EngineHelper", "isNetworkOK", "()Z")) {
    env->CallStaticBooleanMethod(info.classID, info.methodID);
    view.called = !env->ExceptionCheck();
    env->DeleteLocalRef(info.classID);
  }
  jclass threadClass = env->FindClass("java/lang/Thread");
  jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
  jobject self = env->CallStaticObjectMethod(threadClass, current);
  if (JniHelper::clearException(env)) self = nullptr;
  if (self) {
    view.javaThread = env->NewGlobalRef(self);
    env->DeleteLocalRef(self);
  }
  env->DeleteLocalRef(threadClass);
}

bool isAlive(JNIEnv* env, jobject thread) {
  jclass threadClass = env->FindClass("java/lang/Thread");
  jmethodID alive = env->GetMethodID(threadClass, "isAlive", "()Z");
  bool result = env->CallBooleanMethod(thread, alive);
  if (JniHelper::clearException(env)) ADD_FAILURE() << "Thread.isAlive threw";
  env->DeleteLocalRef(threadClass);
  return result;
}

}  // namespace

TEST(JniHelperThreads, NativeThreadAttachesOnFirstUseAndDetachesAtExit) {
  ThreadView view;
  std::thread worker(attachAndCall, std::ref(view));
  worker.join();

  JNIEnv* env = zr::test::jniEnv();
  ASSERT_NE(view.first, nullptr);
  EXPECT_EQ(view.first, view.second);  // attached once
  EXPECT_NE(view.first, env);
  EXPECT_TRUE(view.called);
  ASSERT_NE(view.javaThread, nullptr);
  // The thread detached itself on exit; an attached thread stays alive to Java.
  EXPECT_FALSE(isAlive(env, view.javaThread));
  env->DeleteGlobalRef(view.javaThread);
}

TEST(JniHelperThreads, SeveralThreadsAttachAtOnce) {
  constexpr int kThreads = 8;
  std::vector<ThreadView> views(kThreads);
  std::vector<std::thread> workers;
  std::atomic<int> ready{0};
  for (int i = 0; i < kThreads; ++i) {
    workers.emplace_back([&, i] {
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();
      attachAndCall(views[static_cast<size_t>(i)]);
    });
  }
  for (auto& w : workers) w.join();
  JNIEnv* env = zr::test::jniEnv();
  for (int i = 0; i < kThreads; ++i) {
    ThreadView& v = views[static_cast<size_t>(i)];
    EXPECT_NE(v.first, nullptr) << i;
    EXPECT_TRUE(v.called) << i;
    if (v.javaThread) {
      EXPECT_FALSE(isAlive(env, v.javaThread)) << i;
      env->DeleteGlobalRef(v.javaThread);
    }
  }
}
