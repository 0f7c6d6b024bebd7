// The natives through which the publisher SDK's Java side reports: platform
// events of KXPlatformObserverForSO and self-update events of
// KXSaveUpdateObserverNative. Each reads its Java object into the native
// record and hands it to the observer registered with KXPlatform, on the
// calling (SDK) thread; a login or wake-up without observer is kept.
#include <jni.h>

#include "engine/JniHelper.h"
#include "platform/KXJavaReader.h"
#include "platform/KXPlatform.h"
#include "platform/KXPlatformObserver.h"
#include "platform/KXSaveUpdateObserver.h"

namespace {
// Looks the pointer up again on each call, so an observer set between two events is seen by the
// second one. The result is null while none is set, so each native copies it into a local and
// tests that copy, which keeps the test and the call on the same pointer.
KXPlatformObserver* observer() { return KXPlatform::GetInstance()->GetObserver(); }
KXSaveUpdateObserver* updateObserver() { return KXPlatform::GetInstance()->GetSaveUpdateObserver(); }
// Turns a Java string into UTF-8 text; a Java null arrives as "", so observers can't tell a
// missing text from an empty one.
std::string text(JNIEnv* env, jstring s) { return KXJavaReader::toText(env, s); }
}  // namespace

extern "C" {

// The VM finds this function by its exported name, which spells the Java package, class and
// method, so renaming either side alone breaks the binding. The jclass parameter shows that the
// Java method is static. The share record is read before the observer is looked up, and without an
// observer the result is dropped, not kept for later.
JNIEXPORT void JNICALL Java_com_varnel_pylk_api_KXPlatformObserverForSO_OnShareNotify(JNIEnv* env, jclass,
                                                                                      jobject ret) {
  ShareRet share;
  KXJavaReader(env).read(ret, share);
  if (KXPlatformObserver* o = observer()) o->OnShareNotify(share);
}

// The description is converted only when an observer exists; without one the feedback result is
// lost.
JNIEXPORT void JNICALL Java_com_varnel_pylk_api_KXPlatformObserverForSO_OnFeedbackNotify(JNIEnv* env, jclass,
                                                                                         jint flag, jstring desc) {
  if (KXPlatformObserver* o = observer()) o->OnFeedbackNotify(flag, text(env, desc));
}

// The one platform event that returns something: the observer's text goes back to Java as the
// result of the call. Without an observer the string is built from empty text, so the Java caller
// is still answered.
JNIEXPORT jstring JNICALL Java_com_varnel_pylk_api_KXPlatformObserverForSO_OnCrashExtMessageNotify(JNIEnv* env,
                                                                                                   jclass) {
  KXPlatformObserver* o = observer();
  return engine::JniHelper::newStringUTF(env, o ? o->OnCrashExtMessageNotify() : std::string());
}

JNIEXPORT void JNICALL Java_com_varnel_pylk_api_KXPlatformObserverForSO_OnLoginNotify(JNIEnv* env, jclass,
                                                                                      jobject ret) {
  // Lives on this stack frame and is passed by reference, so an observer that needs the login
  // after OnLoginNotify returns must copy it.
  loginRet_ login;
  KXJavaReader(env).read(ret, login);
  if (KXPlatformObserver* o = observer()) {
    o->OnLoginNotify(login);
  } else {
    // Hands the record to KXPlatform, whose KXSetObserver delivers it once an observer is set. It
    // is an alternative to the direct call above, so one login event takes only one of the two
    // routes.
    KXPlatform::GetInstance()->setLoginRet(login);
  }
}

JNIEXPORT void JNICALL Java_com_varnel_pylk_api_KXPlatformObserverForSO_OnWakeupNotify(JNIEnv* env, jclass,
                                                                                       jobject ret) {
  WakeupRet wakeup;
  KXJavaReader(env).read(ret, wakeup);
  if (KXPlatformObserver* o = observer()) {
    o->OnWakeupNotify(wakeup);
  } else {
    // Kept as a login is, but in a separate slot: a waiting wake-up and a waiting login don't
    // displace each other, and the wake-up is delivered first.
    KXPlatform::GetInstance()->setWakeup(wakeup);
  }
}

JNIEXPORT void JNICALL Java_com_varnel_pylk_api_KXPlatformObserverForSO_OnLocationNotify(JNIEnv* env, jclass,
                                                                                         jobject ret) {
  RelationRet relation;
  // Nearby people and relations share the RelationRet record; the false here and the true in
  // OnRelationNotify are what tell the reader which of the two events it is reading.
  KXJavaReader(env).read(ret, relation, false);
  if (KXPlatformObserver* o = observer()) o->OnLocationNotify(relation);
}

JNIEXPORT void JNICALL Java_com_varnel_pylk_api_KXPlatformObserverForSO_OnRelationNotify(JNIEnv* env, jclass,
                                                                                         jobject ret) {
  RelationRet relation;
  KXJavaReader(env).read(ret, relation, true);
  if (KXPlatformObserver* o = observer()) o->OnRelationNotify(relation);
}

// Goes to the update observer, which is registered separately from the platform observer, so
// either can be set without the other. Nothing is stored when it is null: a check result that
// arrives too early is gone.
JNIEXPORT void JNICALL Java_com_varnel_pylk_zebmart_autoupdate_KXSaveUpdateObserverNative_OnCheckNeedUpdateInfo(
    JNIEnv* env, jclass, jlong newApkSize, jstring newFeature, jlong patchSize, jint status,
    jstring updateDownloadUrl, jint updateMethod) {
  if (KXSaveUpdateObserver* o = updateObserver()) {
    o->OnCheckNeedUpdateInfo(static_cast<long>(newApkSize), text(env, newFeature), static_cast<long>(patchSize),
                             status, text(env, updateDownloadUrl), updateMethod);
  }
}

// Passes the two counts on as they come, without working out a percentage: 50 received of 200
// reaches the observer as 50 and 200. No text is converted, so the JNIEnv stays unnamed.
JNIEXPORT void JNICALL
Java_com_varnel_pylk_zebmart_autoupdate_KXSaveUpdateObserverNative_OnDownloadAppProgressChanged(JNIEnv*, jclass,
                                                                                                jlong received,
                                                                                                jlong total) {
  if (KXSaveUpdateObserver* o = updateObserver()) {
    o->OnDownloadAppProgressChanged(static_cast<long>(received), static_cast<long>(total));
  }
}

JNIEXPORT void JNICALL Java_com_varnel_pylk_zebmart_autoupdate_KXSaveUpdateObserverNative_OnDownloadAppStateChanged(
    JNIEnv* env, jclass, jint state, jint errorCode, jstring errorMsg) {
  if (KXSaveUpdateObserver* o = updateObserver()) o->OnDownloadAppStateChanged(state, errorCode, text(env, errorMsg));
}

// Unlike the application's own progress event, this one also carries the download's url, placed
// before the counts.
JNIEXPORT void JNICALL
Java_com_varnel_pylk_zebmart_autoupdate_KXSaveUpdateObserverNative_OnDownloadZEBProgressChanged(JNIEnv* env, jclass,
                                                                                                jstring url,
                                                                                                jlong received,
                                                                                                jlong total) {
  if (KXSaveUpdateObserver* o = updateObserver()) {
    o->OnDownloadZEBProgressChanged(text(env, url), static_cast<long>(received), static_cast<long>(total));
  }
}

JNIEXPORT void JNICALL Java_com_varnel_pylk_zebmart_autoupdate_KXSaveUpdateObserverNative_OnDownloadZEBStateChanged(
    JNIEnv* env, jclass, jstring url, jint state, jint errorCode, jstring errorMsg) {
  if (KXSaveUpdateObserver* o = updateObserver()) {
    o->OnDownloadZEBStateChanged(text(env, url), state, errorCode, text(env, errorMsg));
  }
}

}  // extern "C"
