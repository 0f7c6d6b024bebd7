// HostOptions: the desktop host's command line.
#pragma once
#include <string>

namespace host {

struct HostOptions {
  int frames = 90;  // three seconds at the phone's 30 frames per second
  bool paced = true;
  std::string jarPath;
  std::string libraryPath;
  std::string assetsDir;
  std::string runDir;  // holds the writable folder and the stand-in SD card
  std::string screenshotPath;  // empty: no screenshot
  bool help = false;

  // Fills the options from argv over the build's defaults; false with a
  // message in error for anything it cannot use.
  bool parse(int argc, char** argv, std::string& error);
  static const char* usage();
};

}  // namespace host
