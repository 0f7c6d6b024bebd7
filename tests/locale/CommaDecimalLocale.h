// CommaDecimalLocale: puts the whole process under a locale whose decimal
// separator is a comma, as the JVM does from a German environment. When the
// machine has no such locale installed, one is compiled from the system's
// locale sources into a temporary folder, so the tests always run under it.
#pragma once
#include <string>

namespace zr::test {

class CommaDecimalLocale {
 public:
  // Makes the locale available; false (with the reason) when it cannot.
  static bool prepare(std::string* error);
  // setlocale(LC_ALL, ...) to the comma locale / back to "C".
  static bool enter();
  static void leave();
  // Removes a compiled locale folder.
  static void release();
  static const char* name();
};

}  // namespace zr::test
