/*
 * Turns the command line into checked options. parse first writes the build's defaults, then walks
 * the arguments from left to right, then settles the screenshot path, which depends on the run
 * folder, and last has check look at the files on disk. The first problem ends the work with a
 * message in error, and the options are then only partly filled. The parsing helpers write their
 * result only on success.
 */
#include "HostOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace host {

namespace {

// The header's initial values repeat this count and the window size; parse overwrites them with
// these, and usage prints these, so change both places together.
constexpr int kDefaultFrames = 90;
constexpr int kMaxFrames = 1000000;
constexpr const char* kScreenshotName = "screenshot.png";
constexpr int kDefaultWindowWidth = 1280;
constexpr int kDefaultWindowHeight = 720;
// Each side of a window: from a small old phone's to past a tablet's.
constexpr int kMinWindowSide = 240;
constexpr int kMaxWindowSide = 4096;

bool parseCount(const char* text, int& out) {
  if (!text || !*text) return false;
  // strtol sets errno on overflow but does not clear it, so an old error would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // The end check refuses trailing text such as "12x". Zero is a valid count, and leading spaces
  // or a plus sign pass, as strtol skips them. The upper limit also keeps the cast to int exact.
  if (errno != 0 || *end != '\0' || value < 0 || value > kMaxFrames) return false;
  out = static_cast<int>(value);
  return true;
}

// A side of WxH: plain digits (no sign, space or leading zero) within the bounds.
bool parseSide(const std::string& text, int& out) {
  // Five digits give at most 99999, so the sum below cannot overflow an int; the range check then
  // refuses what lies past the largest side.
  if (text.empty() || text.size() > 5 || text[0] == '0') return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < kMinWindowSide || value > kMaxWindowSide) return false;
  out = value;
  return true;
}

bool parseWindow(const char* text, int& width, int& height) {
  if (!text) return false;
  const std::string size(text);
  // Splits at the first x of either case: "1136x640" gives 1136 and 640, while "1136x640x2" leaves
  // "640x2" as the height, which parseSide refuses at its x.
  const size_t x = size.find_first_of("xX");
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  if (!parseSide(size.substr(0, x), w) || !parseSide(size.substr(x + 1), h)) return false;
  // Written only once both sides are good, so a bad height cannot leave a new width behind.
  width = w;
  height = h;
  return true;
}

// Ignores case in the text only, so the suffix must be given in lower case: "shot.PNG" ends with
// ".png".
bool endsWith(const std::string& text, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    // tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII.
    if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::string HostOptions::usage() {
  // The ZR_HOST macros must be string literals, as they are joined to their neighbours at compile
  // time. The numbers come from the constants, so the text follows a changed limit.
  std::string text =
      "usage: game-host [options]\n"
      "  --frames N         frames to run at 30 fps (default " + std::to_string(kDefaultFrames) + ")\n"
      "  --no-pace          run the frames back to back (default: paced to the wall clock)\n"
      "  --jar PATH         the Java stand-in jar (default " ZR_HOST_JAR ")\n"
      "  --lib PATH         libgame.so, loaded through the JVM (default " ZR_HOST_LIBGAME ")\n"
      "  --assets DIR       the prepared assets the game's files are searched in\n"
      "                     (default " ZR_HOST_ASSETS ")\n"
      "  --run-dir DIR      where the writable folder and the stand-in SD card go\n"
      "                     (default " ZR_HOST_RUN_DIR ")\n"
      "  --screenshot PATH  where the last frame is saved: PNG, or JPEG for a name ending in\n"
      "                     .jpg or .jpeg; \"none\" saves nothing (default RUN_DIR/";
  // A pointer rather than a literal, so it has to be appended at run time.
  text += kScreenshotName;
  text += ")\n"
          "  --script FILE      plays the steps of FILE (see ScriptPlayer.h) instead of a count of\n"
          "                     frames; its screenshots go to the screenshot's folder\n"
          "  --setting K=V      a stored setting written before the launch (repeatable)\n"
          "  --timings          logs when each launch step ended (wall clock since main, and the\n"
          "                     CPU time of the main thread and of the process)\n"
          "  --serial-launch    runs the whole launch after the VM is created (default: what needs\n"
          "                     no VM is prepared on a second thread while the VM starts)\n"
          "  --window WxH       the phone's screen in pixels, each side from " + std::to_string(kMinWindowSide) +
              " to " + std::to_string(kMaxWindowSide) + "\n"
          "                     (default " + std::to_string(kDefaultWindowWidth) + "x" +
              std::to_string(kDefaultWindowHeight) + "); the game's design size follows its shape\n"
          "  --help, -h         this text\n";
  return text;
}

// Expects a fresh object: only the members set first are reset, while switches, settings and the
// screenshot and script paths would carry over from an earlier call.
bool HostOptions::parse(int argc, char** argv, std::string& error) {
  frames = kDefaultFrames;
  jarPath = ZR_HOST_JAR;
  libraryPath = ZR_HOST_LIBGAME;
  assetsDir = ZR_HOST_ASSETS;
  runDir = ZR_HOST_RUN_DIR;
  windowWidth = kDefaultWindowWidth;
  windowHeight = kDefaultWindowHeight;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // The next argument is taken as it stands, even when it starts with dashes; null after the
    // last one, which the helpers refuse.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto takeText = [&](std::string& out) {
      if (!value || !*value) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = value;
      // Steps over the value, so the loop does not read it as an option.
      ++i;
      return true;
    };
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      // The loop goes on, so an unknown option after --help is still an error.
      help = true;
    } else if (std::strcmp(arg, "--script") == 0) {
      if (!takeText(scriptPath)) return false;
    } else if (std::strcmp(arg, "--timings") == 0) {
      timings = true;
    } else if (std::strcmp(arg, "--serial-launch") == 0) {
      serialLaunch = true;
    } else if (std::strcmp(arg, "--no-pace") == 0) {
      paced = false;
    } else if (std::strcmp(arg, "--frames") == 0) {
      if (!parseCount(value, frames)) {
        error = "--frames needs a count from 0 to " + std::to_string(kMaxFrames);
        return false;
      }
      // Only after parseCount has accepted the value, which rules out a missing one.
      ++i;
    } else if (std::strcmp(arg, "--window") == 0) {
      if (!parseWindow(value, windowWidth, windowHeight)) {
        error = "--window needs WIDTHxHEIGHT, each side from " + std::to_string(kMinWindowSide) + " to " +
                std::to_string(kMaxWindowSide) + " pixels (e.g. 1136x640)";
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
    } else if (std::strcmp(arg, "--setting") == 0) {
      std::string pair;
      if (!takeText(pair)) return false;
      // The first equals sign splits the pair: "a=b=c" stores "b=c" under "a", and "a=" stores an
      // empty value. Repeated keys are kept in the order given.
      const size_t eq = pair.find('=');
      if (eq == 0 || eq == std::string::npos) {
        error = "--setting needs KEY=VALUE";
        return false;
      }
      settings.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    } else {
      error = std::string("unknown option ") + arg;
      return false;
    }
  }
  // Before the checks, so the help text can be had without any of the build's files.
  if (help) return true;
  // After the loop, so that --run-dir counts wherever it stands. The default must be filled in
  // before "none" is turned into the empty path; the other way round, "none" would end up as the
  // default file.
  if (screenshotPath.empty()) screenshotPath = runDir + "/" + kScreenshotName;
  if (screenshotPath == "none") screenshotPath.clear();
  return check(error);
}

bool HostOptions::check(std::string& error) {
  // With an error code the file queries do not throw; a path that cannot be examined counts as
  // missing.
  std::error_code ec;
  if (!fs::is_regular_file(jarPath, ec)) {
    error = "no Java stand-in jar at " + jarPath + " (build the game_java target, or pass --jar)";
    return false;
  }
  if (!fs::is_regular_file(libraryPath, ec)) {
    error = "no game library at " + libraryPath + " (build the game target, or pass --lib)";
    return false;
  }
  if (!fs::is_directory(assetsDir, ec)) {
    error = "no assets folder at " + assetsDir + " (build the game_assets target, or pass --assets)";
    return false;
  }
  if (!screenshotPath.empty()) {
    // The name alone selects the format, and an unknown ending fails here, before any frame is
    // run.
    if (endsWith(screenshotPath, ".jpg") || endsWith(screenshotPath, ".jpeg")) {
      screenshotFormat = PictureFormat::Jpeg;
    } else if (endsWith(screenshotPath, ".png")) {
      screenshotFormat = PictureFormat::Png;
    } else {
      error = "a screenshot is written as .png, .jpg or .jpeg, not " + screenshotPath;
      return false;
    }
  }
  return true;
}

}  // namespace host
