/*
 * Runs one static Java method for the SDK wrapper. The constructor finds the method, str, bytes
 * and enumOf make its arguments, and keep notes each reference for the destructor. The call
 * templates run threw() straight after the Java call, before any other JNI use.
 */
#include "platform/KXJavaCall.h"

#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "platform/KXPlatform.h"

// The name is kept as a pointer for the log in threw(), so it must outlive the object; the
// signature is needed only here.
KXJavaCall::KXJavaCall(jclass cls, const char* name, const char* signature)
    : m_scope(KXPlatform::GetInstance()->getVm()), m_class(cls), m_name(name) {
  JNIEnv* e = env();
  if (!e || !cls) return;
  m_method = e->GetStaticMethodID(cls, name, signature);
  if (!m_method) {
    engine::JniHelper::clearException(e);
    engine::logTag("KXPlatform", "no Java method %s%s", name, signature);
  }
}

KXJavaCall::~KXJavaCall() {
  // The references go while m_scope still holds the thread's environment, since members are
  // destroyed after this body.
  if (JNIEnv* e = env()) {
    for (jobject o : m_locals) e->DeleteLocalRef(o);
  }
}

bool KXJavaCall::threw() {
  if (!engine::JniHelper::clearException(env())) return false;
  engine::logTag("KXPlatform", "%s threw; its result is ignored", m_name);
  return true;
}

jobject KXJavaCall::keep(jobject local) {
  if (local) m_locals.push_back(local);
  return local;
}

jstring KXJavaCall::str(const unsigned char* text) {
  if (!text) return nullptr;
  return str(std::string(reinterpret_cast<const char*>(text)));
}

jstring KXJavaCall::str(const std::string& text) {
  if (!env()) return nullptr;
  return static_cast<jstring>(keep(engine::JniHelper::newStringUTF(env(), text)));
}

jbyteArray KXJavaCall::bytes(const unsigned char* data, int length) {
  if (!env() || length < 0) return nullptr;
  jbyteArray array = env()->NewByteArray(length);
  if (!array) {
    engine::JniHelper::clearException(env());
    return nullptr;
  }
  // Null data with length 4 gives four zero bytes; a negative length has already given null.
  if (data && length > 0) env()->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(data));
  return static_cast<jbyteArray>(keep(array));
}

jobject KXJavaCall::enumOf(const char* enumClass, int value) {
  JNIEnv* e = env();
  if (!e) return nullptr;
  // Held from its first use, looked up through the API class's loader:
  // FindClass on a thread the VM did not start would not see the
  // application's classes.
  jclass cls = KXPlatform::GetInstance()->enumClass(enumClass);
  if (!cls) return nullptr;
  // The static getEnum must return the enum type itself, as the signature names it.
  std::string sig = std::string("(I)L") + enumClass + ";";
  jmethodID getEnum = e->GetStaticMethodID(cls, "getEnum", sig.c_str());
  if (!getEnum) {
    engine::JniHelper::clearException(e);
    return nullptr;
  }
  jobject v = e->CallStaticObjectMethod(cls, getEnum, static_cast<jint>(value));
  if (engine::JniHelper::clearException(e)) return nullptr;
  return keep(v);
}

std::string KXJavaCall::text(jstring s) { return engine::JniHelper::jstring2string(s); }
