// JniStaticCall: one call of a static Java method, with the lookup, the local
// references it makes and any exception the method throws handled in one place,
// so that each bridge function only states its method and its fallback.
#pragma once
#include <jni.h>

#include <string>
#include <vector>

#include "engine/JniHelper.h"

class JniStaticCall {
 public:
  JniStaticCall(const char* className, const char* methodName, const char* signature);
  ~JniStaticCall();
  JniStaticCall(const JniStaticCall&) = delete;
  JniStaticCall& operator=(const JniStaticCall&) = delete;

  // False when there is no VM, or the class or the method is missing.
  bool found() const { return m_info.methodID != nullptr; }
  // True once a call has thrown (and taken its fallback).
  bool hasThrown() const { return m_thrown; }
  // True when the last text call got a null string (and took its fallback).
  bool returnedNull() const { return m_returnedNull; }
  JNIEnv* env() const { return m_info.env; }

  // A Java string argument, deleted with the call.
  jstring string(const std::string& text);
  jbyteArray bytes(const void* data, size_t length);

  template <class... A>
  std::string callString(const std::string& fallback, A... args) {
    if (!found()) return fallback;
    auto result = static_cast<jstring>(env()->CallStaticObjectMethod(m_info.classID, m_info.methodID, args...));
    m_returnedNull = !result;
    if (threw() || !result) return fallback;
    std::string text = engine::JniHelper::jstring2string(result);
    env()->DeleteLocalRef(result);
    return text;
  }
  template <class... A>
  jint callInt(jint fallback, A... args) {
    if (!found()) return fallback;
    jint value = env()->CallStaticIntMethod(m_info.classID, m_info.methodID, args...);
    return threw() ? fallback : value;
  }
  template <class... A>
  jlong callLong(jlong fallback, A... args) {
    if (!found()) return fallback;
    jlong value = env()->CallStaticLongMethod(m_info.classID, m_info.methodID, args...);
    return threw() ? fallback : value;
  }
  template <class... A>
  bool callBool(bool fallback, A... args) {
    if (!found()) return fallback;
    jboolean value = env()->CallStaticBooleanMethod(m_info.classID, m_info.methodID, args...);
    return threw() ? fallback : value == JNI_TRUE;
  }
  template <class... A>
  float callFloat(float fallback, A... args) {
    if (!found()) return fallback;
    jfloat value = env()->CallStaticFloatMethod(m_info.classID, m_info.methodID, args...);
    return threw() ? fallback : value;
  }
  // True when the method ran without throwing.
  template <class... A>
  bool callVoid(A... args) {
    if (!found()) return false;
    env()->CallStaticVoidMethod(m_info.classID, m_info.methodID, args...);
    return !threw();
  }
  // The returned byte array's contents; false when missing, null or thrown.
  template <class... A>
  bool callBytes(std::vector<unsigned char>& out, A... args) {
    out.clear();
    if (!found()) return false;
    auto result = static_cast<jbyteArray>(env()->CallStaticObjectMethod(m_info.classID, m_info.methodID, args...));
    if (threw() || !result) return false;
    jsize length = env()->GetArrayLength(result);
    out.resize(static_cast<size_t>(length));
    if (length > 0) env()->GetByteArrayRegion(result, 0, length, reinterpret_cast<jbyte*>(out.data()));
    env()->DeleteLocalRef(result);
    return true;
  }

 private:
  // A Java exception is the Java side failing: cleared, and the fallback used.
  bool threw();

  engine::JniMethodInfo m_info;
  std::vector<jobject> m_locals;
  bool m_thrown = false;
  bool m_returnedNull = false;
};
