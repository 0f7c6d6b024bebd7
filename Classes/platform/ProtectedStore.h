// ProtectedStore: the platform's protected storage for credentials, reached
// over JNI (com/varnel/gbrn/dovek/ProtectedStore). Every operation reports
// whether the store could be reached, so callers never mistake an unreachable
// store for an empty one.
#pragma once
#include <string>

class ProtectedStore {
 public:
  // False when the store cannot be reached; found tells whether the key exists.
  static bool get(const std::string& key, std::string& value, bool& found);
  static bool put(const std::string& key, const std::string& value);
  // True when the key is absent afterwards.
  static bool remove(const std::string& key);

  ProtectedStore() = delete;
};
