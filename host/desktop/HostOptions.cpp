#include "HostOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

bool parseCount(const char* text, int& out) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < 0 || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

const char* HostOptions::usage() {
  return "usage: game-host [--frames N] [--no-pace] [--jar PATH] [--lib PATH] [--assets DIR] [--run-dir DIR]\n"
         "  --frames N     frames to run at 30 fps (default 90)\n"
         "  --no-pace      run the frames back to back instead of in real time\n"
         "  --jar PATH     the Java stand-in jar\n"
         "  --lib PATH     libgame.so, loaded through the JVM\n"
         "  --assets DIR   the prepared assets (searched by the game's file access)\n"
         "  --run-dir DIR  where the writable folder and the stand-in SD card go\n"
         "  --screenshot PATH  where the last frame is saved as PNG (default RUN_DIR/screenshot.png;\n"
         "                 \"none\" saves nothing)\n";
}

bool HostOptions::parse(int argc, char** argv, std::string& error) {
  jarPath = ZR_HOST_JAR;
  libraryPath = ZR_HOST_LIBGAME;
  assetsDir = ZR_HOST_ASSETS;
  runDir = ZR_HOST_RUN_DIR;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto takeText = [&](std::string& out) {
      if (!value || !*value) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = value;
      ++i;
      return true;
    };
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      help = true;
    } else if (std::strcmp(arg, "--no-pace") == 0) {
      paced = false;
    } else if (std::strcmp(arg, "--frames") == 0) {
      if (!parseCount(value, frames)) {
        error = "--frames needs a count from 0 to 1000000";
        return false;
      }
      ++i;
    } else if (std::strcmp(arg, "--jar") == 0) {
      if (!takeText(jarPath)) return false;
    } else if (std::strcmp(arg, "--lib") == 0) {
      if (!takeText(libraryPath)) return false;
    } else if (std::strcmp(arg, "--assets") == 0) {
      if (!takeText(assetsDir)) return false;
    } else if (std::strcmp(arg, "--run-dir") == 0) {
      if (!takeText(runDir)) return false;
    } else if (std::strcmp(arg, "--screenshot") == 0) {
      if (!takeText(screenshotPath)) return false;
    } else {
      error = std::string("unknown option ") + arg;
      return false;
    }
  }
  if (screenshotPath.empty()) screenshotPath = runDir + "/screenshot.png";
  if (screenshotPath == "none") screenshotPath.clear();
  return true;
}

}  // namespace host
