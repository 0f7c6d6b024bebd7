/*
 * Builds each button's Java object by name: take the thread's environment, create the object, then
 * fill it through its string setters. Class and setter names are looked up at run time, so they
 * must match the Java side.
 */
#include "platform/RVMessageButton.h"

#include "platform/KXPlatform.h"
#include "platform/ScopedJniEnv.h"

jobject ButtonApp::getJavaObject() {
  // The scope has to outlive every use of env, because its destructor may detach the thread.
  ScopedJniEnv scope(KXPlatform::GetInstance()->getVm());
  JNIEnv* env = scope.env();
  jobject o = newObject(env, "com/varnel/pylk/pemba/BtnApp");
  setText(env, o, "setmName", name());
  setText(env, o, "setmMessageExt", m_messageExt);
  return o;
}

jobject ButtonWebview::getJavaObject() {
  ScopedJniEnv scope(KXPlatform::GetInstance()->getVm());
  JNIEnv* env = scope.env();
  jobject o = newObject(env, "com/varnel/pylk/pemba/BtnWeb");
  setText(env, o, "setmName", name());
  setText(env, o, "setmUrl", m_url);
  return o;
}

jobject ButtonRankView::getJavaObject() {
  ScopedJniEnv scope(KXPlatform::GetInstance()->getVm());
  JNIEnv* env = scope.env();
  jobject o = newObject(env, "com/varnel/pylk/pemba/BtnRank");
  setText(env, o, "setmName", name());
  setText(env, o, "setmTitle", m_title);
  setText(env, o, "setmRankViewButtonName", m_buttonName);
  setText(env, o, "setmMessageExt", m_messageExt);
  return o;
}
