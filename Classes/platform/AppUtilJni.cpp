/*
 * Calls static Java methods, each by class, method name and JNI signature, and turns the results
 * into C++ values. Four small helpers cover the common shapes: a text or an int without arguments,
 * and a void call with nothing or with one text. The other functions spell out their own signature
 * and pass arguments in its order. Nothing is cached here, so each call builds a new
 * JniStaticCall. A signature has to match the Java method exactly, or the lookup misses and the
 * fallback is returned.
 */
#include "platform/AppUtilJni.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/JniStaticCall.h"

const char* const kAppUtilClass = "com/varnel/gbrn/dovek/AppUtil";
const char* const kEngineHelperClass = "org/engine/lib/EngineHelper";

namespace {
constexpr const char* kTextResult = "()Ljava/lang/String;";

std::string textOf(const char* method, const char* fallback) {
  return JniStaticCall(kAppUtilClass, method, kTextResult).callString(fallback);
}
int intOf(const char* method, int fallback) {
  return JniStaticCall(kAppUtilClass, method, "()I").callInt(fallback);
}
void callVoid(const char* method) { JniStaticCall(kAppUtilClass, method, "()V").callVoid(); }
// The call object is named because it first makes the Java string and then passes it on.
void callWithText(const char* method, const std::string& text) {
  JniStaticCall call(kAppUtilClass, method, "(Ljava/lang/String;)V");
  call.callVoid(call.string(text));
}
}  // namespace

std::string getDeviceUniqueIdJNI() { return textOf("getUniqueDeviceId", "020000000000"); }
std::string getDeviceNameJNI() { return textOf("getDeviceName", "Android_Unknown"); }
std::string getDeviceDescJNI() { return textOf("getDeviceDesc", "Android_Unknown"); }
int getApiVersionJNI() { return intOf("getAPIVersion", 0); }

// Gives a value from 0 to INT_MAX. Since 0 is also a proper result, failure is read from found()
// and hasThrown() and not from the value; lrand48 then supplies a number in the same range.
int getNextRandomIntJNI() {
  JniStaticCall call(kAppUtilClass, "getNextRandomInt", "()I");
  jint value = call.callInt(0);
  if (!call.found() || call.hasThrown()) return static_cast<int>(lrand48());
  // INT_MIN has no positive counterpart; it maps to INT_MAX rather than staying negative.
  if (value == INT_MIN) return INT_MAX;
  // INT_MIN is already gone, so the negation cannot overflow: -5 becomes 5.
  return value < 0 ? -value : value;
}

std::string getBundleVersionNameJNI() { return textOf("getBundleVersionName", "1.0.0.0"); }
std::string getDeviceIpJNI() { return textOf("getDeviceIp", "0.0.0.0"); }
int getDeviceMemorySizeJNI() { return intOf("getDeviceMemorySize", 0); }
std::string getSDCardRootDirJNI() { return textOf("getSDCardPath", ""); }
// False means either that Java said no or that it could not be asked.
bool isSDCardExistJNI() { return JniStaticCall(kAppUtilClass, "isSDCardExist", "()Z").callBool(false); }

bool createFolderOnSDCardJNI(const std::string& path) {
  JniStaticCall call(kAppUtilClass, "createFolderOnSDCard", "(Ljava/lang/String;)Z");
  return call.callBool(false, call.string(path));
}

int toJavaSeconds(double seconds) {
  // Truncated toward zero; a delay beyond the int range is clamped, not wrapped.
  double whole = std::trunc(seconds);
  // NaN is tested first because its comparisons are all false and it would reach the cast, which
  // is undefined for it. The limits come before the cast for the same reason. So 2.9 gives 2, -2.9
  // gives -2 and 3000000000.0 gives INT_MAX.
  return std::isnan(whole) ? 0 : whole >= INT_MAX ? INT_MAX : whole <= INT_MIN ? INT_MIN : static_cast<int>(whole);
}

void activateLocalNotificationJNI(int id, const std::string& text, double seconds) {
  JniStaticCall call(kAppUtilClass, "activateLocalNotification", "(ILjava/lang/String;I)V");
  // The Java method takes whole seconds as an int, so a delay of 0.5 is passed as 0.
  call.callVoid(static_cast<jint>(id), call.string(text), static_cast<jint>(toJavaSeconds(seconds)));
}

void deactivateLocalNotificationJNI(int id) {
  JniStaticCall(kAppUtilClass, "deactivateLocalNotification", "(I)V").callVoid(static_cast<jint>(id));
}

void showStartNoticeJNI(const std::string& url) { callWithText("showStartNoticeMessage", url); }
void showChatViewJNI() { callVoid("showChatView"); }
void showExitDialogJNI() { callVoid("showExitDialog"); }
void showPYLKSelectAccountDialogJNI() { callVoid("showPYLKSelectAccountDialog"); }

void synchChatListJNI(bool fromMe, int chatType, int chatId, const std::string& from, const std::string& to,
                      const std::string& message, const std::string& time) {
  // The last four parameters share one type, so swapping two of them would still find the method
  // but mix up the texts. Keep the order from, to, message, time.
  JniStaticCall call(kAppUtilClass, "synchChatMessage",
                     "(ZIILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  call.callVoid(static_cast<jboolean>(fromMe ? JNI_TRUE : JNI_FALSE), static_cast<jint>(chatType),
                static_cast<jint>(chatId), call.string(from), call.string(to), call.string(message),
                call.string(time));
}

void syncFriendListJNI(int userId, const std::string& name) {
  JniStaticCall call(kAppUtilClass, "synchFriendList", "(ILjava/lang/String;)V");
  call.callVoid(static_cast<jint>(userId), call.string(name));
}

std::string getCarrierNameJNI() { return textOf("getCarrierName", ""); }
std::string getNetworkTypeNameJNI() { return textOf("getNetworkTypeName", ""); }
std::string getCPUTypeNameJNI() { return textOf("getCPUTypeName", ""); }
float getCPUFrequenceJNI() { return JniStaticCall(kAppUtilClass, "getCPUFrequency", "()F").callFloat(0.0f); }
// A result of 0 means that the count could not be read; the screen sizes below use 0 in the same
// way.
int getCPUCoreNumJNI() { return intOf("getCPUCoreNum", 0); }
int getScreenWidthJNI() { return intOf("getScreenWidth", 0); }
int getScreenHeightJNI() { return intOf("getScreenHeight", 0); }
// Falls back to 1 and not 0, so a size multiplied or divided by the density stays as it was.
float getPixelDensityJNI() { return JniStaticCall(kAppUtilClass, "getPixelDensity", "()F").callFloat(1.0f); }

bool isPackageInstalledJNI(const std::string& package) {
  JniStaticCall call(kAppUtilClass, "isPackageInstalled", "(Ljava/lang/String;)Z");
  return call.callBool(false, call.string(package));
}

void showDetailInStoreJNI(const std::string& package) { callWithText("showDetailInStore", package); }
void showDetailInAllStoreJNI() { callVoid("showDetailInAllStore"); }

bool containEmojiJNI(const std::string& text) {
  JniStaticCall call(kAppUtilClass, "containEmoji", "(Ljava/lang/String;)Z");
  return call.callBool(false, call.string(text));
}

std::string filterEmojiJNI(const std::string& text) {
  JniStaticCall call(kAppUtilClass, "filterEmoji", "(Ljava/lang/String;)Ljava/lang/String;");
  return call.callString("", call.string(text));
}

void resetFriendDataJNI() { callVoid("resetFriendData"); }
void showNativeMsgJNI(const std::string& text) { callWithText("showNativeMsg", text); }

// The one call here that goes to the engine's helper class and not to the application's.
bool isNetworkOK_JNI() { return JniStaticCall(kEngineHelperClass, "isNetworkOK", "()Z").callBool(false); }
