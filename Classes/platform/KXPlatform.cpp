/*
 * Forwards the game's calls to static methods of the SDK's Java API class and holds results until
 * an observer is there to take them. init must come first: it stores the VM and finds the API
 * class, on which both the calls and the later class lookups depend. An operation then makes an
 * Api, converts its arguments through it and makes the call, and the references go when the Api
 * does. Enum and login record classes are found at first use and kept. Login and wake-up results
 * travel the other way, through setLoginRet and setWakeup to KXSetObserver.
 */
#include "platform/KXPlatform.h"

#include <cstring>

#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "platform/KXJavaCall.h"
#include "platform/KXJavaReader.h"
#include "platform/KXPlatformObserver.h"
#include "platform/KXSaveUpdateObserver.h"
#include "platform/RVMessageButton.h"
#include "platform/RVMessageTypeInfo.h"
#include "platform/ScopedJniEnv.h"

namespace {

// Only the parameter part of a signature. The callers add the return type: with "Z" it becomes
// "(Lcom/varnel/pylk/consts/EPlatform;)Z".
constexpr const char* kEPlatformSig = "(Lcom/varnel/pylk/consts/EPlatform;)";
// The enum classes that enumClass can find. An enum passed to enumOf must be listed here, or its
// argument reaches Java as null.
const char* const kEnumClasses[] = {KXPlatform::kPlatformEnum, KXPlatform::kPembaSceneEnum,
                                    KXPlatform::kLumoSceneEnum, KXPlatform::kNoticeTypeEnum,
                                    KXPlatform::kApiNameEnum};

// Turns the class into a global reference, because the local one from FindClass is valid only on
// this thread and until the native call returns. A null result is allowed: a KXJavaCall on it
// finds no method and returns its default.
jclass globalClass(JNIEnv* env, const char* name) {
  jclass local = env->FindClass(name);
  if (!local) {
    engine::JniHelper::clearException(env);
    engine::logTag("KXPlatform", "no Java class %s: its operations do nothing", name);
    return nullptr;
  }
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

// The class through the loader of anchor, the API class (which JNI_OnLoad
// found through the library's own loader); without it, FindClass on this
// thread.
jclass loadedClass(JNIEnv* env, jclass anchor, const char* name) {
  if (!anchor) return globalClass(env, name);
  // These two belong to the Java core library, so FindClass sees them on any attached thread,
  // unlike the application's own classes.
  jclass classClass = env->FindClass("java/lang/Class");
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  jmethodID getLoader =
      classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
  jmethodID load =
      loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
  jobject loader = getLoader ? env->CallObjectMethod(anchor, getLoader) : nullptr;
  jclass global = nullptr;
  // The exception check stands first so that it runs in every case: getClassLoader may have
  // thrown, and no further Java call may be made with an exception pending.
  if (!engine::JniHelper::clearException(env) && loader && load) {
    // loadClass wants the name with dots where JNI uses slashes:
    // "com/varnel/pylk/consts/EPlatform" becomes "com.varnel.pylk.consts.EPlatform".
    std::string dotted = name;
    for (char& c : dotted) {
      if (c == '/') c = '.';
    }
    jstring binaryName = engine::JniHelper::newStringUTF(env, dotted);
    jobject local = binaryName ? env->CallObjectMethod(loader, load, binaryName) : nullptr;
    // The global reference must be made before the local one is deleted, as it is what keeps the
    // class reachable for later calls.
    if (!engine::JniHelper::clearException(env) && local) global = static_cast<jclass>(env->NewGlobalRef(local));
    if (local) env->DeleteLocalRef(local);
    if (binaryName) env->DeleteLocalRef(binaryName);
  }
  engine::JniHelper::clearException(env);
  if (!global) engine::logTag("KXPlatform", "no Java class %s: its operations do nothing", name);
  if (loader) env->DeleteLocalRef(loader);
  if (loaderClass) env->DeleteLocalRef(loaderClass);
  if (classClass) env->DeleteLocalRef(classClass);
  return global;
}

const unsigned char* u(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

// A call of the API class's static method.
struct Api : KXJavaCall {
  // Takes the API class from the singleton at each call. While that class is null, found() is
  // false, so the call templates return false, 0, null or nothing without touching Java.
  Api(const char* name, const char* signature) : KXJavaCall(KXPlatform::GetInstance()->apiClass(), name, signature) {}
};

}  // namespace

// Made at the first call and not deleted here, so no destructor runs at exit while another thread
// may still be calling in. The language makes the first call safe against a race between threads.
KXPlatform* KXPlatform::GetInstance() {
  static KXPlatform* instance = new KXPlatform();
  return instance;
}

KXPlatform::~KXPlatform() = default;

void KXPlatform::init(JavaVM* vm) {
  // Stored before the environment is asked for, because every KXJavaCall and lazyClass open their
  // own scope on this VM.
  m_vm = vm;
  ScopedJniEnv scope(vm);
  JNIEnv* env = scope.env();
  if (!env) return;
  // Found at once, on the loading thread, since its loader is the anchor through which the other
  // classes are found later.
  m_apiClass = globalClass(env, kApiClass);
  // The others wait for their first use: none is needed at the launch.
  std::lock_guard<std::mutex> lock(m_lazyMutex);
  m_loginRetClass = LazyClass{kLoginRetClass};
  m_enumClasses.clear();
  for (const char* name : kEnumClasses) m_enumClasses.push_back(LazyClass{name});
}

jclass KXPlatform::lazyClass(LazyClass& slot) {
  // Held through the whole lookup, so two threads that need the same class at once make only one
  // global reference. The mutex is not recursive: nothing called from here may come back to
  // lazyClass.
  std::lock_guard<std::mutex> lock(m_lazyMutex);
  // A failed lookup counts as looked too, so a missing class is searched for and logged once, and
  // later calls get null straight away.
  if (slot.looked) return slot.cls;
  ScopedJniEnv scope(m_vm);
  JNIEnv* env = scope.env();
  if (!env) return nullptr;
  // Set only when there is an environment, so a call that could not get one leaves the slot open
  // for another try.
  slot.looked = true;
  slot.cls = loadedClass(env, m_apiClass, slot.name);
  return slot.cls;
}

jclass KXPlatform::enumClass(const char* name) {
  // Compares the text and not the pointers, so a name from anywhere matches. The slots are filled
  // by init alone, and lazyClass may therefore work on them by reference.
  for (LazyClass& slot : m_enumClasses) {
    if (std::strcmp(slot.name, name) == 0) return lazyClass(slot);
  }
  return nullptr;
}

void KXPlatform::KXSetObserver(KXPlatformObserver* observer) {
  // A null leaves the observer already set in place, and any waiting result stays waiting.
  if (!observer) {
    engine::logTag("KXPlatform", "pNotify is NULL%s", "");
    return;
  }
  m_observer = observer;
  // A wake-up and a login result may both have arrived before the observer:
  // both are delivered, the wake-up first.
  if (m_wakeupPending) {
    // The flag is cleared before the callback, so an observer that calls KXSetObserver from inside
    // it doesn't get the same result twice.
    m_wakeupPending = false;
    m_observer->OnWakeupNotify(m_wakeup);
  }
  if (m_loginPending) {
    m_loginPending = false;
    m_observer->OnLoginNotify(m_loginRet);
  }
}

void KXPlatform::KXSetSaveUpdateObserver(KXSaveUpdateObserver* observer) {
  if (!observer) {
    engine::logTag("KXPlatform", "pNotify is NULL%s", "");
    return;
  }
  m_saveUpdateObserver = observer;
}

// Stores a copy and marks it as waiting; the observer is not called from here. A second result
// that comes before delivery replaces the first, since there is room for one.
void KXPlatform::setLoginRet(loginRet_& ret) {
  m_loginRet = ret;
  m_loginPending = true;
}

// Works as setLoginRet does, with a record and a flag of its own, so neither result can push out
// the other.
void KXPlatform::setWakeup(WakeupRet& ret) {
  m_wakeup = ret;
  m_wakeupPending = true;
}

// ---- login ----

void KXPlatform::KXLogin(_ePlatform platform) {
  // The number becomes a Java enum constant through getEnum. If that fails, enumOf gives null and
  // the call still goes out, with a null platform.
  Api c("KXLogin", "(Lcom/varnel/pylk/consts/EPlatform;)V");
  c.callVoid(c.enumOf(kPlatformEnum, platform));
}

bool KXPlatform::KXSwitchUser(bool flag) {
  Api c("KXSwitchUser", "(Z)Z");
  // A false can mean that Java returned false, that the method is missing or that it threw; the
  // other bool operations share this.
  return c.callBool(static_cast<jboolean>(flag));
}

bool KXPlatform::KXLogout() {
  Api c("KXLogout", "()Z");
  return c.callBool();
}

void KXPlatform::KXSetPermission(int permissions) {
  Api c("KXSetPermission", "(I)V");
  c.callVoid(static_cast<jint>(permissions));
}

void KXPlatform::KXLoginWithLocalInfo() {
  Api c("KXLoginWithLocalInfo", "()V");
  c.callVoid();
}

// Makes an empty Java LoginRet, lets the Java method fill it, and copies its fields to out. The
// result is the record's platform, not the method's own return value; out is reset first, so a
// failure leaves it at its defaults with a result of 0.
int KXPlatform::KXGetLoginRecord(loginRet_& out) {
  out = loginRet_{};
  Api c("KXGetLoginRecord", "(Lcom/varnel/pylk/api/LoginRet;)I");
  // The check of c.found() comes first because it is true only after init has found the API class,
  // and by then the slot has its name.
  jclass loginRetClass = c.found() ? lazyClass(m_loginRetClass) : nullptr;
  if (!loginRetClass) return 0;
  JNIEnv* env = c.env();
  jmethodID ctor = env->GetMethodID(loginRetClass, "<init>", "()V");
  if (!ctor) {
    engine::JniHelper::clearException(env);
    return 0;
  }
  // Given to c so that the record lives through the call and the read, and goes on each way out.
  jobject record = c.keep(env->NewObject(loginRetClass, ctor));
  if (!record) {
    engine::JniHelper::clearException(env);
    return 0;
  }
  // The returned int is dropped: what matters is what the method wrote into the record.
  c.callInt(record);
  KXJavaReader(env).read(record, out);
  return out.platform;
}

// ---- shares ----

void KXPlatform::KXSendToPemba(const unsigned char* title, const unsigned char* desc,
                               const unsigned char* mediaTagName, const unsigned char* thumbData, int thumbDataLen,
                               const unsigned char* messageExt) {
  Api c("KXSendToPemba", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[BILjava/lang/String;)V");
  // The length goes to Java beside the array as it was given. With a negative length the array is
  // null but the number is still passed.
  c.callVoid(c.str(title), c.str(desc), c.str(mediaTagName), c.bytes(thumbData, thumbDataLen),
             static_cast<jint>(thumbDataLen), c.str(messageExt));
}

void KXPlatform::KXSendToPembaWithPhoto(_ePembaScene scene, const unsigned char* mediaTagName,
                                        const unsigned char* imgData, int imgDataLen) {
  Api c("KXSendToPembaWithPhoto", "(Lcom/varnel/pylk/api/ePembaScene;Ljava/lang/String;[BI)V");
  c.callVoid(c.enumOf(kPembaSceneEnum, scene), c.str(mediaTagName), c.bytes(imgData, imgDataLen),
             static_cast<jint>(imgDataLen));
}

void KXPlatform::KXSendToPembaWithPhoto(_ePembaScene scene, const unsigned char* mediaTagName,
                                        const unsigned char* imgData, int imgDataLen,
                                        const unsigned char* messageExt, const unsigned char* messageAction) {
  // Same Java name as the shorter form above; the two extra strings in the signature pick the
  // other Java overload.
  Api c("KXSendToPembaWithPhoto",
        "(Lcom/varnel/pylk/api/ePembaScene;Ljava/lang/String;[BILjava/lang/String;Ljava/lang/String;)V");
  c.callVoid(c.enumOf(kPembaSceneEnum, scene), c.str(mediaTagName), c.bytes(imgData, imgDataLen),
             static_cast<jint>(imgDataLen), c.str(messageExt), c.str(messageAction));
}

void KXPlatform::KXSendToPembaWithMusic(_ePembaScene scene, const unsigned char* title, const unsigned char* desc,
                                        const unsigned char* musicUrl, const unsigned char* musicDataUrl,
                                        const unsigned char* mediaTagName, const unsigned char* imgData,
                                        int imgDataLen, const unsigned char* messageExt,
                                        const unsigned char* messageAction) {
  // The literals join into one signature: the scene, five strings, the byte array, its length and
  // two more strings. The arguments below must follow that order exactly, as JNI doesn't check
  // them against it.
  Api c("KXSendToPembaWithMusic",
        "(Lcom/varnel/pylk/api/ePembaScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
        "String;Ljava/lang/String;[BILjava/lang/String;Ljava/lang/String;)V");
  c.callVoid(c.enumOf(kPembaSceneEnum, scene), c.str(title), c.str(desc), c.str(musicUrl), c.str(musicDataUrl),
             c.str(mediaTagName), c.bytes(imgData, imgDataLen), static_cast<jint>(imgDataLen), c.str(messageExt),
             c.str(messageAction));
}

void KXPlatform::KXSendToLumo(_eLumoScene scene, const unsigned char* title, const unsigned char* desc,
                              const unsigned char* url, const unsigned char* imgUrl, int imgUrlLen) {
  Api c("KXSendToLumo",
        "(Lcom/varnel/pylk/api/eLumoScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
        "String;I)V");
  // The text of imgUrl ends at its zero byte; imgUrlLen doesn't cut it and is only handed on to
  // Java.
  c.callVoid(c.enumOf(kLumoSceneEnum, scene), c.str(title), c.str(desc), c.str(url), c.str(imgUrl),
             static_cast<jint>(imgUrlLen));
}

void KXPlatform::KXSendToLumoWithPhoto(_eLumoScene scene, const unsigned char* imgFilePath) {
  // Passes the path of the image as text; the file is not opened here.
  Api c("KXSendToLumoWithPhoto", "(Lcom/varnel/pylk/api/eLumoScene;Ljava/lang/String;)V");
  c.callVoid(c.enumOf(kLumoSceneEnum, scene), c.str(imgFilePath));
}

void KXPlatform::KXSendToLumoWithMusic(_eLumoScene scene, const unsigned char* title, const unsigned char* desc,
                                       const unsigned char* musicUrl, const unsigned char* musicDataUrl,
                                       const unsigned char* imgUrl) {
  Api c("KXSendToLumoWithMusic",
        "(Lcom/varnel/pylk/api/eLumoScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
        "String;Ljava/lang/String;)V");
  c.callVoid(c.enumOf(kLumoSceneEnum, scene), c.str(title), c.str(desc), c.str(musicUrl), c.str(musicDataUrl),
             c.str(imgUrl));
}

bool KXPlatform::KXSendToLumoGameFriend(int act, const unsigned char* friendOpenId, const unsigned char* title,
                                        const unsigned char* summary, const unsigned char* targetUrl,
                                        const unsigned char* imgUrl, const unsigned char* previewText,
                                        const unsigned char* gameTag, const unsigned char* extInfo) {
  Api c("KXSendToLumoGameFriend",
        "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
        "String;Ljava/lang/String;Ljava/lang/String;)Z");
  // One int and then eight strings, in the order of the signature.
  return c.callBool(static_cast<jint>(act), c.str(friendOpenId), c.str(title), c.str(summary), c.str(targetUrl),
                    c.str(imgUrl), c.str(previewText), c.str(gameTag), c.str(extInfo));
}

bool KXPlatform::KXSendToLumoGameFriend(int act, const unsigned char* friendOpenId, const unsigned char* title,
                                        const unsigned char* summary, const unsigned char* targetUrl,
                                        const unsigned char* imgUrl, const unsigned char* previewText,
                                        const unsigned char* gameTag) {
  // Goes through the longer form with a string for extInfo, so that Java doesn't get a null there.
  return KXSendToLumoGameFriend(act, friendOpenId, title, summary, targetUrl, imgUrl, previewText, gameTag, u(""));
}

// The parameters are in a different order from the Java method's. All seven are strings, so a
// swapped pair would still match the signature and would go wrong only in what is sent.
bool KXPlatform::KXSendToRVGameFriend(const unsigned char* friendOpenId, const unsigned char* title,
                                      const unsigned char* description, const unsigned char* mediaId,
                                      const unsigned char* messageExt, const unsigned char* mediaTagName,
                                      const unsigned char* extInfo) {
  Api c("KXSendToRVGameFriend",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
        "String;Ljava/lang/String;)Z");
  // The Java method takes the media id behind the media tag name.
  return c.callBool(c.str(friendOpenId), c.str(title), c.str(description), c.str(messageExt), c.str(mediaTagName),
                    c.str(mediaId), c.str(extInfo));
}

bool KXPlatform::KXSendToRVGameFriend(const unsigned char* friendOpenId, const unsigned char* title,
                                      const unsigned char* description, const unsigned char* mediaId,
                                      const unsigned char* messageExt, const unsigned char* mediaTagName) {
  // Keeps this native order; the longer form does the reordering.
  return KXSendToRVGameFriend(friendOpenId, title, description, mediaId, messageExt, mediaTagName, u(""));
}

bool KXPlatform::KXSendMessageToPembaGameCenter(const unsigned char* friendOpenId, const unsigned char* title,
                                                const unsigned char* content, RVMessageTypeInfo* type,
                                                RVMessageButton* button, const unsigned char* extInfo) {
  Api c("KXSendMessageToPembaGameCenter",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Lcom/varnel/pylk/pemba/MsgBase;Lcom/varnel/pylk/"
        "pemba/BtnBase;Ljava/lang/String;)Z");
  // Leaves before the two Java objects are built, as nothing would use them.
  if (!c.found()) return false;
  // The object comes back as a local reference and c takes it over, so it is deleted after the
  // call. A null type or button is passed as a Java null. c must exist before this step, since it
  // holds the thread's environment while the objects are made.
  jobject typeObject = type ? c.keep(type->getJavaObject()) : nullptr;
  jobject buttonObject = button ? c.keep(button->getJavaObject()) : nullptr;
  return c.callBool(c.str(friendOpenId), c.str(title), c.str(content), typeObject, buttonObject, c.str(extInfo));
}

// ---- profiles, groups ----

bool KXPlatform::KXQueryLumoMyInfo() { return Api("KXQueryLumoMyInfo", "()Z").callBool(); }
// The Api here is a temporary that lives to the end of the statement, so the result is out of Java
// before its references are deleted.
bool KXPlatform::KXQueryLumoGameFriendsInfo() { return Api("KXQueryLumoGameFriendsInfo", "()Z").callBool(); }
bool KXPlatform::KXQueryRVMyInfo() { return Api("KXQueryRVMyInfo", "()Z").callBool(); }
bool KXPlatform::KXQueryRVGameFriendsInfo() { return Api("KXQueryRVGameFriendsInfo", "()Z").callBool(); }
void KXPlatform::KXGetNearbyPersonInfo() { Api("KXGetNearbyPersonInfo", "()V").callVoid(); }
bool KXPlatform::KXCleanLocation() { return Api("KXCleanLocation", "()Z").callBool(); }

void KXPlatform::KXJoinLumoGroup(const unsigned char* key) {
  Api c("KXJoinLumoGroup", "(Ljava/lang/String;)V");
  c.callVoid(c.str(key));
}

void KXPlatform::KXBindLumoGroup(const unsigned char* unionId, const unsigned char* zoneId,
                                 const unsigned char* unionName, const unsigned char* roleId) {
  Api c("KXBindLumoGroup", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  c.callVoid(c.str(unionId), c.str(zoneId), c.str(unionName), c.str(roleId));
}

void KXPlatform::KXAddGameFriendToLumo(const unsigned char* friendOpenId, const unsigned char* desc,
                                       const unsigned char* message) {
  Api c("KXAddGameFriendToLumo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  c.callVoid(c.str(friendOpenId), c.str(desc), c.str(message));
}

bool KXPlatform::KXCheckApiSupport(_ApiName api) {
  Api c("KXCheckApiSupport", "(Lcom/varnel/pylk/lumo/ApiName;)Z");
  // The enum is looked up in its own class, kApiNameEnum, which must stay in kEnumClasses for this
  // to reach Java as anything but null.
  return c.callBool(c.enumOf(kApiNameEnum, api));
}

bool KXPlatform::KXIsPlatformInstalled(_ePlatform platform) {
  // The joined string is a temporary, which is enough because the signature is read only while c
  // is being constructed.
  Api c("KXIsPlatformInstalled", (std::string(kEPlatformSig) + "Z").c_str());
  return c.callBool(c.enumOf(kPlatformEnum, platform));
}

bool KXPlatform::KXIsPlatformSupportApi(_ePlatform platform) {
  Api c("KXIsPlatformSupportApi", (std::string(kEPlatformSig) + "Z").c_str());
  return c.callBool(c.enumOf(kPlatformEnum, platform));
}

std::string KXPlatform::KXGetPlatformAPPVersion(_ePlatform platform) {
  Api c("KXGetPlatformAPPVersion", (std::string(kEPlatformSig) + "Ljava/lang/String;").c_str());
  // The Java string is copied into the result before c deletes it. A missing method or an
  // exception gives the text of a null string.
  return c.callString(c.enumOf(kPlatformEnum, platform));
}

void KXPlatform::KXRefreshRVToken() { Api("KXRefreshRVToken", "()V").callVoid(); }

std::string KXPlatform::KXGetPf(const unsigned char* gameCustomInfo) {
  Api c("KXGetPf", "(Ljava/lang/String;)Ljava/lang/String;");
  return c.callString(c.str(gameCustomInfo));
}

std::string KXPlatform::KXGetPfKey() { return Api("KXGetPfKey", "()Ljava/lang/String;").callString(); }
std::string KXPlatform::KXGetVersion() { return Api("KXGetVersion", "()Ljava/lang/String;").callString(); }
std::string KXPlatform::KXGetChannelId() { return Api("KXGetChannelId", "()Ljava/lang/String;").callString(); }
std::string KXPlatform::KXGetRegisterChannelId() {
  return Api("KXGetRegisterChannelId", "()Ljava/lang/String;").callString();
}

// ---- feedback, reports, notices ----

bool KXPlatform::KXFeedback(const unsigned char* game, const unsigned char* txt) {
  Api c("KXFeedback", "(Ljava/lang/String;Ljava/lang/String;)Z");
  return c.callBool(c.str(game), c.str(txt));
}

// A separate Java overload, picked by its single string, that returns nothing; a failure is only
// logged.
void KXPlatform::KXFeedback(const unsigned char* body) {
  Api c("KXFeedback", "(Ljava/lang/String;)V");
  c.callVoid(c.str(body));
}

void KXPlatform::KXEnableCrashReport(bool crashReports, bool analytics) {
  Api c("KXEnableCrashReport", "(ZZ)V");
  // Both are flags of the same type, so their order here is all that tells crash reports from
  // analytics.
  c.callVoid(static_cast<jboolean>(crashReports), static_cast<jboolean>(analytics));
}

// Copies the addresses into a Java ArrayList and passes that in one call. An empty vector still
// makes the call, with an empty list; if the list can't be built in full, no call is made.
void KXPlatform::KXTestSpeed(const std::vector<std::string>& addresses) {
  Api c("KXTestSpeed", "(Ljava/util/ArrayList;)V");
  if (!c.found()) return;
  JNIEnv* env = c.env();
  jclass listClass = static_cast<jclass>(c.keep(env->FindClass("java/util/ArrayList")));
  jmethodID ctor = listClass ? env->GetMethodID(listClass, "<init>", "()V") : nullptr;
  jmethodID add = listClass ? env->GetMethodID(listClass, "add", "(Ljava/lang/Object;)Z") : nullptr;
  jobject list = ctor ? c.keep(env->NewObject(listClass, ctor)) : nullptr;
  // A failed step leaves the ones that depend on it null, so this one check covers the class, its
  // constructor, the add method and the new list.
  if (!list || !add) {
    engine::JniHelper::clearException(env);
    return;
  }
  for (const std::string& a : addresses) {
    env->CallBooleanMethod(list, add, c.str(a));
    // Must come before the next string is made, because an exception from add would still be
    // pending then.
    if (engine::JniHelper::clearException(env)) return;
  }
  c.callVoid(list);
}

// Sends the body as one string; the overload below sends pairs in a HashMap to the Java method of
// the same name.
void KXPlatform::KXReportEvent(const unsigned char* name, const unsigned char* body, bool isRealTime) {
  Api c("KXReportEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V");
  c.callVoid(c.str(name), c.str(body), static_cast<jboolean>(isRealTime));
}

// Builds a HashMap from the pairs and sends it. Since the map has no order and one value for each
// key, the order of params is lost and the last of two equal keys wins.
void KXPlatform::KXReportEvent(const unsigned char* name, const std::vector<KVPair>& params, bool isRealTime) {
  Api c("KXReportEvent", "(Ljava/lang/String;Ljava/util/HashMap;Z)V");
  if (!c.found()) return;
  JNIEnv* env = c.env();
  jclass mapClass = static_cast<jclass>(c.keep(env->FindClass("java/util/HashMap")));
  jmethodID ctor = mapClass ? env->GetMethodID(mapClass, "<init>", "()V") : nullptr;
  jmethodID put =
      mapClass ? env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
               : nullptr;
  jobject map = ctor ? c.keep(env->NewObject(mapClass, ctor)) : nullptr;
  if (!map || !put) {
    engine::JniHelper::clearException(env);
    return;
  }
  for (const KVPair& kv : params) {
    // put returns the value it replaces: after ("a", "1"), the pair ("a", "2") gives back "1".
    // That is a new local reference that c doesn't know of, so it is deleted by hand.
    jobject previous = env->CallObjectMethod(map, put, c.str(kv.key), c.str(kv.value));
    if (engine::JniHelper::clearException(env)) return;
    if (previous) env->DeleteLocalRef(previous);
  }
  c.callVoid(c.str(name), map, static_cast<jboolean>(isRealTime));
}

void KXPlatform::KXLogPlatformSDKVersion() { Api("KXLogPlatformSDKVersion", "()V").callVoid(); }

void KXPlatform::KXShowNotice(_eMSG_NOTICETYPE type, const unsigned char* scene) {
  Api c("KXShowNotice", "(Lcom/varnel/pylk/notice/eMSG_NOTICETYPE;Ljava/lang/String;)V");
  // The type goes through the same enum class as in KXGetNoticeData, so both take the same
  // numbers.
  c.callVoid(c.enumOf(kNoticeTypeEnum, type), c.str(scene));
}

void KXPlatform::KXHideScrollNotice() { Api("KXHideScrollNotice", "()V").callVoid(); }

// Fetches a Java Vector of notices and copies each into a native record. A missing method, an
// exception or a null vector gives an empty result, because forEachOf does nothing on null.
std::vector<NoticeInfo> KXPlatform::KXGetNoticeData(_eMSG_NOTICETYPE type, const unsigned char* scene) {
  std::vector<NoticeInfo> out;
  Api c("KXGetNoticeData", "(Lcom/varnel/pylk/notice/eMSG_NOTICETYPE;Ljava/lang/String;)Ljava/util/Vector;");
  jobject vector = c.callObject(c.enumOf(kNoticeTypeEnum, type), c.str(scene));
  KXJavaReader reader(c.env());
  reader.forEachOf(vector, [&](jobject notice) {
    // The record is added first and filled in place, which saves copying its strings and pictures.
    // Null elements don't reach this point, so they add no blank record.
    out.emplace_back();
    reader.read(notice, out.back());
  });
  return out;
}

void KXPlatform::KXOpenUrl(const unsigned char* url) {
  Api c("KXOpenUrl", "(Ljava/lang/String;)V");
  c.callVoid(c.str(url));
}

bool KXPlatform::KXOpenUlvoCenter(const unsigned char* text) {
  Api c("KXOpenUlvoCenter", "(Ljava/lang/String;)Z");
  return c.callBool(c.str(text));
}

void KXPlatform::KXStartCommonUpdate() { Api("KXStartCommonUpdate", "()V").callVoid(); }
void KXPlatform::KXStartSaveUpdate() { Api("KXStartSaveUpdate", "()V").callVoid(); }
void KXPlatform::KXCheckNeedUpdate() { Api("KXCheckNeedUpdate", "()V").callVoid(); }
// A missing method or an exception also gives 0, which the caller can't tell from a 0 that Java
// returned.
int KXPlatform::KXCheckZEBInstalled() { return Api("KXCheckZEBInstalled", "()I").callInt(); }
