/*
 * Forwards item batches and payment amounts to static methods of a Java class through one shared
 * instance.
 */
#include "platform/CombineManager.h"

#include "platform/JniStaticCall.h"

namespace {
const char* const kCombineClass = "com/varnel/gbrn/dovek/CombineManager";
}

CombineManager* CombineManager::getInstance() {
  // Made on the first call and never deleted, so the pointer stays valid until the process ends.
  static CombineManager* instance = new CombineManager;
  return instance;
}

void CombineManager::addItems(const std::string& first, const std::string& second, const std::string& third,
                              int count, int kind) {
  // Three texts, then two ints: the arguments below must keep this order.
  JniStaticCall call(kCombineClass, "addItems", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V");
  call.callVoid(call.string(first), call.string(second), call.string(third), static_cast<jint>(count),
                static_cast<jint>(kind));
}

void CombineManager::pay(int amount) {
  JniStaticCall(kCombineClass, "pay", "(I)V").callVoid(static_cast<jint>(amount));
}
