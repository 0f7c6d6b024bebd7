// HostOptions: the desktop host's command line, parsed and checked in one
// place: every option, its default (the build's own files) and what makes a
// value unusable.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace host {

struct HostOptions {
  enum class PictureFormat { Png, Jpeg };

  int frames = 90;  // three seconds at the phone's 30 frames per second
  bool paced = true;
  std::string jarPath;
  std::string libraryPath;
  std::string assetsDir;
  std::string runDir;  // holds the writable folder and the stand-in SD card
  std::string screenshotPath;  // empty: no screenshot
  PictureFormat screenshotFormat = PictureFormat::Png;
  std::string scriptPath;  // empty: no script, run the frames
  // Stored settings written before the launch (--setting KEY=VALUE), e.g.
  // where the stand-in passport service listens.
  std::vector<std::pair<std::string, std::string>> settings;
  bool help = false;
  // Logs when each launch step ended (--timings): what bench/startup's
  // figures are taken apart with.
  bool timings = false;
  // The whole launch on the main thread after the VM exists (--serial-launch),
  // instead of its VM-free part on the preload thread while the VM starts.
  bool serialLaunch = false;
  // The phone's screen (--window WxH): the engine's frame and the screen
  // facts the Java stand-ins report; the game picks its design size from it.
  int windowWidth = 1280;
  int windowHeight = 720;

  // The folders made under the run folder: the game's private writable one
  // and the stand-in SD card.
  std::string writableDir() const { return runDir + "/writable"; }
  std::string sdCardDir() const { return runDir + "/sdcard"; }

  // Fills the options from argv over the build's defaults and checks them:
  // the jar, the library and the assets folder must exist, a screenshot must
  // end in .png, .jpg or .jpeg. False with a message in error otherwise.
  // With --help nothing is checked.
  bool parse(int argc, char** argv, std::string& error);
  // Every option with its default.
  static std::string usage();

 private:
  bool check(std::string& error);
};

}  // namespace host
