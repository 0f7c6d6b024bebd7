// VersionUtil: dotted integer versions ("1.2.10") compared part by part.
#pragma once
#include <string>

class VersionUtil {
 public:
  // -1, 0 or 1. Missing parts count as 0: "1.0" equals "1.0.0", "1.2.3" is
  // below "1.2.3.1".
  static int compare(const std::string& a, const std::string& b);
  // Whether current, reduced to its first three parts (missing ones 0), is
  // below required reduced the same way.
  static bool isForceUpdate(const std::string& current, const std::string& required);
};
