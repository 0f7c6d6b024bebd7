// JniHelper: the engine's JNI support. Holds the process's Java VM, gives the
// calling thread's environment (attaching the thread when needed), looks up
// static methods (clearing the pending exception when one is missing) and
// converts texts between UTF-8 and Java strings.
#pragma once
#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;  // a local reference: the caller deletes it
  jmethodID methodID = nullptr;
};

class JniHelper {
 public:
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();
  // Null when there is no VM or the thread cannot be attached.
  static JNIEnv* getEnv();
  // How many getEnv calls found no VM: work meant to run before the VM
  // exists checks by it that it asked for none.
  static unsigned long callsWithoutVM();

  // False (with no exception left pending) when the class or method is missing.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                  const char* signature);
  static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                            const char* signature);

  // Java string to UTF-8 (empty for null); the argument is not deleted.
  static std::string jstring2string(jstring text);
  // A new local reference made from UTF-8 text; the caller deletes it.
  static jstring newStringUTF(JNIEnv* env, const std::string& text);
  // Clears and reports a pending exception; true when there was one.
  static bool clearException(JNIEnv* env);
};

}  // namespace engine
