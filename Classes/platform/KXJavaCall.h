// KXJavaCall: one call of a static method on a class held by a global
// reference (the SDK's API class), on the calling thread's environment
// (attached for the call when needed). The method is looked up at each call;
// arguments made through it are deleted with it; a Java exception is cleared
// and the fallback returned, so no call leaves one pending.
#pragma once
#include <jni.h>

#include <string>
#include <vector>

#include "platform/ScopedJniEnv.h"

class KXJavaCall {
 public:
  KXJavaCall(jclass cls, const char* name, const char* signature);
  ~KXJavaCall();
  KXJavaCall(const KXJavaCall&) = delete;
  KXJavaCall& operator=(const KXJavaCall&) = delete;

  bool found() const { return m_method != nullptr; }
  JNIEnv* env() const { return m_scope.env(); }

  // A null pointer gives a Java null.
  jstring str(const unsigned char* text);
  jstring str(const std::string& text);
  jbyteArray bytes(const unsigned char* data, int length);
  // The enum class's getEnum(value); null when the class is missing.
  jobject enumOf(const char* enumClass, int value);
  // Deletes the local reference with the call.
  jobject keep(jobject local);

  template <class... A>
  void callVoid(A... args) {
    if (!found()) return;
    env()->CallStaticVoidMethod(m_class, m_method, args...);
    threw();
  }
  template <class... A>
  bool callBool(A... args) {
    if (!found()) return false;
    jboolean r = env()->CallStaticBooleanMethod(m_class, m_method, args...);
    return !threw() && r == JNI_TRUE;
  }
  template <class... A>
  int callInt(A... args) {
    if (!found()) return 0;
    jint r = env()->CallStaticIntMethod(m_class, m_method, args...);
    return threw() ? 0 : r;
  }
  template <class... A>
  jobject callObject(A... args) {
    if (!found()) return nullptr;
    jobject r = env()->CallStaticObjectMethod(m_class, m_method, args...);
    if (threw()) return nullptr;
    return keep(r);
  }
  template <class... A>
  std::string callString(A... args) {
    return text(static_cast<jstring>(callObject(args...)));
  }

 private:
  bool threw();
  std::string text(jstring s);

  ScopedJniEnv m_scope;
  jclass m_class;
  jmethodID m_method = nullptr;
  const char* m_name;
  std::vector<jobject> m_locals;
};
