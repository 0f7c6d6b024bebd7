/*
 * Carries a purchase in both directions: buyGameMoneyJNI starts it in Java, and the native
 * callbacks bring the outcome back as notifications.
 */
#include "platform/IapUtilJni.h"

#include <jni.h>

#include "app/util/AsyncNotificationCenter.h"
#include "platform/JniStaticCall.h"
#include "platform/PYLKManager.h"

const char* const kIapUtilClass = "com/varnel/gbrn/dovek/IapUtil";

void buyGameMoneyJNI(const std::string& openId, const std::string& payToken, const std::string& sessionId,
                     const std::string& sessionType, const std::string& zoneId, const std::string& pf,
                     const std::string& pfKey, const std::string& amount) {
  // All eight parameters are strings, so the lookup cannot notice two swapped arguments; the order
  // here must match the Java method.
  JniStaticCall call(kIapUtilClass, "buyGameMoney",
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                     "String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  // Leaves before eight Java strings are made for a call that cannot happen.
  if (!call.found()) return;
  call.callVoid(call.string(openId), call.string(payToken), call.string(sessionId), call.string(sessionType),
                call.string(zoneId), call.string(pf), call.string(pfKey), call.string(amount));
}

namespace {
// Called on the payment's own thread: only the queue crosses to the game.
void purchaseResult(const char* first) {
  // The specific outcome is posted first and the general finish second, so each result yields two
  // notifications.
  AsyncNotificationCenter::getInstance()->postNotification(first);
  AsyncNotificationCenter::getInstance()->postNotification(PYLKManager::kPurchaseFinish);
}
}  // namespace

extern "C" {
// The JVM finds this function by its exported name, which spells out package, class and method;
// renaming either side breaks the link.
JNIEXPORT void JNICALL Java_com_varnel_gbrn_dovek_IapUtil_nativeIapNeedLoginCb(JNIEnv*, jclass) {
  purchaseResult(PYLKManager::kPurchaseNeedLogin);
}
JNIEXPORT void JNICALL Java_com_varnel_gbrn_dovek_IapUtil_nativeIapSuccessCb(JNIEnv*, jclass) {
  purchaseResult(PYLKManager::kPurchaseSuccess);
}
JNIEXPORT void JNICALL Java_com_varnel_gbrn_dovek_IapUtil_nativeIapFailCb(JNIEnv*, jclass) {
  purchaseResult(PYLKManager::kPurchaseFail);
}
}
