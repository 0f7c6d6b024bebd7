// ScopedProtectedStore: points the Java side's protected store at a folder
// and puts back the folder it had when the object goes, so a suite that
// stores a token never leaves it (or the folder) where another test wrote.
#pragma once
#include <string>

#include "platform/JniStaticCall.h"

namespace zr::test {

class ScopedProtectedStore {
 public:
  // Only remembers the current folder.
  ScopedProtectedStore() {
    JniStaticCall get(kClass, "getDirectory", "()Ljava/lang/String;");
    previous_ = get.callString("");
  }
  explicit ScopedProtectedStore(const std::string& folder) : ScopedProtectedStore() { found_ = set(folder); }
  ~ScopedProtectedStore() { set(previous_); }
  ScopedProtectedStore(const ScopedProtectedStore&) = delete;
  ScopedProtectedStore& operator=(const ScopedProtectedStore&) = delete;

  // False when the stand-in's class or method is missing.
  bool found() const { return found_; }
  static bool set(const std::string& folder) {
    JniStaticCall call(kClass, "setDirectory", "(Ljava/lang/String;)V");
    if (!call.found()) return false;
    call.callVoid(call.string(folder));
    return true;
  }

 private:
  static constexpr const char* kClass = "com/varnel/gbrn/dovek/ProtectedStore";
  std::string previous_;
  bool found_ = false;
};

}  // namespace zr::test
