// ScreenshotUtil: renders the running scene into a picture file in the
// screenshot folder (on the SD card when there is one, else under the
// writable path).
#pragma once
#include <string>

class ScreenshotUtil {
 public:
  static std::string getPath();
  static void makeSureFolderExist();
  // The full path written; empty when the picture could not be written.
  static std::string saveScreenshotToFile(const std::string& name, bool jpeg);
};
