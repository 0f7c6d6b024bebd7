/*
 * Creates one Java object and sets its properties by name through reflection-style lookups. The
 * constructor leaves m_object null on failure, and the setters then return at once, so a chain of
 * calls may run to its end and take() hands out the null.
 */
#include "platform/JavaObjectBuilder.h"

#include "engine/JniHelper.h"
#include "platform/KXPlatform.h"

// The caller (KXSendMessageToPembaGameCenter) already holds the thread's
// environment, so the scope here attaches nothing and the object outlives it.
JavaObjectBuilder::JavaObjectBuilder(const char* className) : m_scope(KXPlatform::GetInstance()->getVm()) {
  JNIEnv* env = m_scope.env();
  if (!env) return;
  jclass cls = env->FindClass(className);
  if (!cls) {
    engine::JniHelper::clearException(env);
    return;
  }
  jmethodID ctor = env->GetMethodID(cls, "<init>", "()V");
  m_object = ctor ? env->NewObject(cls, ctor) : nullptr;
  engine::JniHelper::clearException(env);
  // Only the class reference goes; the object's own is left for whoever calls take().
  env->DeleteLocalRef(cls);
}

JavaObjectBuilder& JavaObjectBuilder::text(const char* setter, const std::string& value) {
  JNIEnv* env = m_scope.env();
  if (!env || !m_object) return *this;
  jclass cls = env->GetObjectClass(m_object);
  jmethodID m = env->GetMethodID(cls, setter, "(Ljava/lang/String;)V");
  if (m) {
    jstring s = engine::JniHelper::newStringUTF(env, value);
    env->CallVoidMethod(m_object, m, s);
    env->DeleteLocalRef(s);
  }
  // One clearing covers both a missing setter and one that threw, so the next setter starts with
  // no exception pending.
  engine::JniHelper::clearException(env);
  env->DeleteLocalRef(cls);
  return *this;
}

// Finds only a setter whose parameter is a Java int.
JavaObjectBuilder& JavaObjectBuilder::integer(const char* setter, int value) {
  JNIEnv* env = m_scope.env();
  if (!env || !m_object) return *this;
  jclass cls = env->GetObjectClass(m_object);
  jmethodID m = env->GetMethodID(cls, setter, "(I)V");
  if (m) env->CallVoidMethod(m_object, m, static_cast<jint>(value));
  engine::JniHelper::clearException(env);
  env->DeleteLocalRef(cls);
  return *this;
}
