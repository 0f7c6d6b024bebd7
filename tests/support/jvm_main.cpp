// GoogleTest main for suites that need Java: creates one JVM with the stand-in
// jar on its class path (-Xcheck:jni) and has it System.load libgame.so, so that
// JNI_OnLoad runs exactly as it does on a phone.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/JvmEnv.h"
#include "support/TestDirs.h"

namespace zr::test {
namespace {
JavaVM* g_vm = nullptr;
}
JavaVM* javaVM() { return g_vm; }
JNIEnv* jniEnv() {
  JNIEnv* env = nullptr;
  if (g_vm && g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
    g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
  }
  return env;
}
}  // namespace zr::test

static bool loadGameLibrary(JNIEnv* env, const char* path) {
  // Loaded through the jar's own class (as the activity does on a phone) so
  // natives of the jar's classes resolve; without the jar, through System.
  jclass system = env->FindClass("org/engine/lib/NativeLibrary");
  if (!system) {
    env->ExceptionClear();
    system = env->FindClass("java/lang/System");
  }
  if (!system) return false;
  jmethodID load = env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V");
  jstring jpath = env->NewStringUTF(path);
  env->CallStaticVoidMethod(system, load, jpath);
  bool ok = !env->ExceptionCheck();
  if (!ok) env->ExceptionDescribe();
  env->DeleteLocalRef(jpath);
  env->DeleteLocalRef(system);
  return ok;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);

  // ZR_TEST_CLASS_PATH replaces the stand-in jar, so a suite can also run
  // against a Java side that lacks classes (the bridges' fallbacks).
  const char* classPathOverride = std::getenv("ZR_TEST_CLASS_PATH");
  std::string classPath = std::string("-Djava.class.path=") + (classPathOverride ? classPathOverride : ZR_JAR_PATH);
  // The cipher's natives named as the host names them (the file beside the
  // jar), so the cipher class loads them the host's way.
  const std::string jar = ZR_JAR_PATH;
  const std::string cipherLibrary =
      "-Dzr.cipher.library=" + jar.substr(0, jar.find_last_of('/') + 1) + "libaes256.so";
  JavaVMOption options[5];
  options[0].optionString = const_cast<char*>(classPath.c_str());
  options[1].optionString = const_cast<char*>("-Xcheck:jni");
  options[2].optionString = const_cast<char*>("-Xrs");  // leave SIGINT/SIGTERM to us
  // No hsperfdata file: the process exits without DestroyJavaVM, which would leave it in the temporary folder.
  options[3].optionString = const_cast<char*>("-XX:-UsePerfData");
  options[4].optionString = const_cast<char*>(cipherLibrary.c_str());
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = 5;
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;

  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&zr::test::g_vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    std::fprintf(stderr, "jvm_main: could not create the Java VM\n");
    return 2;
  }
  if (!loadGameLibrary(env, ZR_LIBGAME_PATH)) {
    std::fprintf(stderr, "jvm_main: System.load(%s) failed\n", ZR_LIBGAME_PATH);
    return 2;
  }

  zr::test::installWorkDirListener();
  int rc = RUN_ALL_TESTS();
  // DestroyJavaVM waits for non-daemon threads; the process exits here anyway.
  std::fflush(nullptr);
  return rc;
}
