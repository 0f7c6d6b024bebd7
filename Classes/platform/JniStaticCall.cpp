/*
 * Does the parts of a static Java call that don't depend on its argument types. The constructor
 * looks the method up, string and bytes record the references they make, and the destructor
 * deletes them. The call templates ask threw() after each call whether to use the fallback.
 */
#include "platform/JniStaticCall.h"

#include "engine/Log.h"

JniStaticCall::JniStaticCall(const char* className, const char* methodName, const char* signature) {
  // A failed lookup resets the record, so found() is false and later calls take their fallbacks.
  if (!engine::JniHelper::getStaticMethodInfo(m_info, className, methodName, signature)) m_info = {};
}

JniStaticCall::~JniStaticCall() {
  if (!m_info.env) return;
  for (jobject local : m_locals) m_info.env->DeleteLocalRef(local);
  if (m_info.classID) m_info.env->DeleteLocalRef(m_info.classID);
}

jstring JniStaticCall::string(const std::string& text) {
  if (!found()) return nullptr;
  jstring value = engine::JniHelper::newStringUTF(env(), text);
  if (value) m_locals.push_back(value);
  return value;
}

jbyteArray JniStaticCall::bytes(const void* data, size_t length) {
  if (!found()) return nullptr;
  jbyteArray array = env()->NewByteArray(static_cast<jsize>(length));
  if (!array) {
    engine::JniHelper::clearException(env());
    return nullptr;
  }
  if (length > 0) {
    env()->SetByteArrayRegion(array, 0, static_cast<jsize>(length), static_cast<const jbyte*>(data));
  }
  m_locals.push_back(array);
  return array;
}

bool JniStaticCall::threw() {
  if (!engine::JniHelper::clearException(env())) return false;
  m_thrown = true;
  engine::log("JniStaticCall: the Java method threw; using the fallback");
  return true;
}
