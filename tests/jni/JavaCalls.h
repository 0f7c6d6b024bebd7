// Small JNI conveniences for the JNI suites: byte arrays both ways and static
// calls looked up through the engine's JniHelper (so a missing method fails the
// test instead of crashing it).
#pragma once
#include <jni.h>

#include <string>
#include <vector>

#include "engine/JniHelper.h"

namespace zr::test {

using Bytes = std::vector<unsigned char>;

inline jbyteArray toJava(JNIEnv* env, const Bytes& bytes) {
  jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
  if (array && !bytes.empty()) {
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
  }
  return array;
}

// False for a null array (the stand-ins' way of saying "failed").
inline bool fromJava(JNIEnv* env, jbyteArray array, Bytes& out) {
  out.clear();
  if (!array) return false;
  out.resize(static_cast<size_t>(env->GetArrayLength(array)));
  if (!out.empty()) {
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
  }
  return true;
}

// A static method that must exist; the class reference is the caller's to delete.
inline engine::JniMethodInfo staticMethod(const char* className, const char* name, const char* signature) {
  engine::JniMethodInfo info;
  engine::JniHelper::getStaticMethodInfo(info, className, name, signature);
  return info;
}

// Calls a static "()Ljava/lang/String;" method; empty when it is missing.
inline std::string callStaticString(const char* className, const char* name) {
  engine::JniMethodInfo m = staticMethod(className, name, "()Ljava/lang/String;");
  if (!m.methodID) return std::string();
  auto text = static_cast<jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID));
  if (engine::JniHelper::clearException(m.env)) text = nullptr;
  std::string out = engine::JniHelper::jstring2string(text);
  if (text) m.env->DeleteLocalRef(text);
  m.env->DeleteLocalRef(m.classID);
  return out;
}

}  // namespace zr::test
