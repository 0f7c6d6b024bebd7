/*
 * Turns each store operation into one static Java call through JniStaticCall and folds the outcome
 * into the bool result.
 */
#include "platform/ProtectedStore.h"

#include "platform/JniStaticCall.h"

namespace {
const char* const kStoreClass = "com/varnel/gbrn/dovek/ProtectedStore";
}

bool ProtectedStore::get(const std::string& key, std::string& value, bool& found) {
  // Both outputs are reset first, so every early return leaves an empty value and found false.
  value.clear();
  found = false;
  JniStaticCall call(kStoreClass, "get", "(Ljava/lang/String;)Ljava/lang/String;");
  if (!call.found()) return false;
  std::string result = call.callString("", call.string(key));
  // The exception test comes before the null test: a throwing call yields no value either, and
  // must not pass for an absent key.
  if (call.hasThrown()) return false;
  // Java's null is an absent key, not an empty token.
  if (call.returnedNull()) return true;
  value = result;
  found = true;
  return true;
}

bool ProtectedStore::put(const std::string& key, const std::string& value) {
  JniStaticCall call(kStoreClass, "put", "(Ljava/lang/String;Ljava/lang/String;)Z");
  return call.callBool(false, call.string(key), call.string(value));
}

bool ProtectedStore::remove(const std::string& key) {
  JniStaticCall call(kStoreClass, "remove", "(Ljava/lang/String;)Z");
  return call.callBool(false, call.string(key));
}
