// PYLKCache: the folder of the messenger friends' icon cache, and the three
// files kept there per open id.
#pragma once
#include <string>

class PYLKCache {
 public:
  // The writable path followed by "pylk_cache/".
  static std::string getPath();
  // The downloaded bytes, the picture converted for display, and the time
  // stamp of the last completed download (a plist with "last").
  static std::string rawIconPath(const std::string& openId);
  static std::string iconPath(const std::string& openId);
  static std::string stampPath(const std::string& openId);
  // An open id that can name a file: not empty, no "/", not "." or "..",
  // no NUL. Open ids come from outside and must not reach outside the folder.
  static bool isSafeName(const std::string& openId);

  PYLKCache() = delete;
};
