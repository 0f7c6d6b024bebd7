/*
 * Creates the Java message objects by name and fills them through named setters. Each
 * getJavaObject takes the environment and calls newObject; where there are fields to fill, setText
 * and setInt follow. Both ignore a null object, so a missing Java class carries through to a null
 * result without a check at each step. A setter that is missing or throws costs its own field, as
 * the exception is cleared before the next call.
 */
#include "platform/RVMessageTypeInfo.h"

#include "engine/JniHelper.h"
#include "platform/KXPlatform.h"
#include "platform/ScopedJniEnv.h"

// The caller (KXSendMessageToPembaGameCenter) holds the thread's
// environment, so the environment taken here is the one it uses.
jobject RVMessageTypeInfo::newObject(JNIEnv* env, const char* className) {
  if (!env) return nullptr;
  jclass cls = env->FindClass(className);
  if (!cls) {
    engine::JniHelper::clearException(env);
    return nullptr;
  }
  // A missing constructor leaves an exception pending, and so does one that throws; both end as a
  // null result once it is cleared below.
  jmethodID ctor = env->GetMethodID(cls, "<init>", "()V");
  jobject object = ctor ? env->NewObject(cls, ctor) : nullptr;
  engine::JniHelper::clearException(env);
  env->DeleteLocalRef(cls);
  return object;
}

void RVMessageTypeInfo::setText(JNIEnv* env, jobject object, const char* setter, const std::string& value) {
  if (!env || !object) return;
  jclass cls = env->GetObjectClass(object);
  jmethodID m = env->GetMethodID(cls, setter, "(Ljava/lang/String;)V");
  if (m) {
    jstring s = engine::JniHelper::newStringUTF(env, value);
    env->CallVoidMethod(object, m, s);
    env->DeleteLocalRef(s);
  }
  // Runs even when no method was found, since a failed GetMethodID leaves an exception pending,
  // and calls such as FindClass are not allowed in that state.
  engine::JniHelper::clearException(env);
  env->DeleteLocalRef(cls);
}

void RVMessageTypeInfo::setInt(JNIEnv* env, jobject object, const char* setter, int value) {
  if (!env || !object) return;
  jclass cls = env->GetObjectClass(object);
  jmethodID m = env->GetMethodID(cls, setter, "(I)V");
  // The cast gives the variadic call exactly the jint that "(I)V" expects.
  if (m) env->CallVoidMethod(object, m, static_cast<jint>(value));
  engine::JniHelper::clearException(env);
  env->DeleteLocalRef(cls);
}

namespace {
JNIEnv* currentEnv(ScopedJniEnv& scope) { return scope.env(); }
}  // namespace

jobject TypeInfoText::getJavaObject() {
  ScopedJniEnv scope(KXPlatform::GetInstance()->getVm());
  return newObject(currentEnv(scope), "com/varnel/pylk/pemba/MsgText");
}

jobject TypeInfoLink::getJavaObject() {
  ScopedJniEnv scope(KXPlatform::GetInstance()->getVm());
  JNIEnv* env = currentEnv(scope);
  jobject o = newObject(env, "com/varnel/pylk/pemba/MsgLink");
  setText(env, o, "setmIconUrl", first());
  setText(env, o, "setmUrl", m_url);
  return o;
}

jobject TypeInfoImage::getJavaObject() {
  ScopedJniEnv scope(KXPlatform::GetInstance()->getVm());
  JNIEnv* env = currentEnv(scope);
  jobject o = newObject(env, "com/varnel/pylk/pemba/MsgImage");
  setText(env, o, "setmPicUrl", first());
  setInt(env, o, "setmHeight", m_height);
  setInt(env, o, "setmWidth", m_width);
  return o;
}

jobject TypeInfoVideo::getJavaObject() {
  ScopedJniEnv scope(KXPlatform::GetInstance()->getVm());
  JNIEnv* env = currentEnv(scope);
  jobject o = newObject(env, "com/varnel/pylk/pemba/MsgVideo");
  setText(env, o, "setmPicUrl", first());
  setText(env, o, "setmMediaUrl", m_mediaUrl);
  setInt(env, o, "setmHeight", m_height);
  setInt(env, o, "setmWidth", m_width);
  return o;
}
