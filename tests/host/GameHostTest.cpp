// game-host as ./run starts it: with the build's own jar, library and assets
// it loads the library through the JVM, launches the game, whose first logo
// must be in the saved frame and whose log must name no missing font, picture
// or glyph and, with --timings, each launch step in order; a launch prepared on
// the preload thread draws what a serial one draws; a .jpg screenshot is a
// JPEG; a script of steps waits for the logos, takes its screenshots and
// stops with a message at a step that fails or is unknown; --window sets the
// frame the game picks its design size from; --help lists every option with
// its default; a missing jar, library or assets folder, an assets folder
// without the game's font, an unknown option, picture type or window size are
// refused with a message and a non-zero exit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "support/TestDirs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct HostRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs game-host with args, its output in a file of the test's folder.
HostRun runHost(const std::vector<std::string>& args) {
  // The JVM inside the host needs the sanitizer options of the JNI suites.
  setenv("ASAN_OPTIONS", ZR_HOST_ASAN_OPTIONS, 1);
  const std::string log = zr::test::workDir() + "/host.log";
  std::vector<std::string> argv{ZR_GAME_HOST};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  for (std::string& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  HostRun run;
  pid_t pid = 0;
  int rc = posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    run.output = "posix_spawn failed";
    return run;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

std::string runDir() { return zr::test::workDir() + "/run"; }

// Pixels in the rows [top, bottom) brighter than the start screen's dark
// background: the text's ink.
int inkInRows(const engine::Image& image, int top, int bottom) {
  int ink = 0;
  for (int y = std::max(0, top); y < std::min(image.getHeight(), bottom); ++y) {
    for (int x = 0; x < image.getWidth(); ++x) {
      if (image.getPixel(x, y).r > 128) ++ink;
    }
  }
  return ink;
}

TEST(GameHost, LaunchShowsTheFirstLogoWithEveryAsset) {
  const std::string shot = zr::test::workDir() + "/start.png";
  // Half a second: the game's scene has faded the first logo in.
  HostRun run = runHost({"--frames", "15", "--no-pace", "--run-dir", runDir(), "--screenshot", shot, "--timings"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("JNI_OnLoad ran"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("calling the game's launch hook"), std::string::npos) << run.output;
  // Each step's time, in order.
  size_t at = 0;
  for (const char* step : {"timing: main", "timing: VM created", "timing: library loaded", "timing: launched",
                           "timing: frames run"}) {
    at = run.output.find(step, at);
    EXPECT_NE(at, std::string::npos) << step << " missing or out of order in:\n" << run.output;
    if (at == std::string::npos) break;
  }
  // What the engine logs when a file the screen needs is not there, or a
  // text draws as boxes.
  for (const char* missing : {"no font for", "has no glyph", "cannot load", "not found", "no logo picture", "has no fonts/"}) {
    EXPECT_EQ(run.output.find(missing), std::string::npos) << missing << " in:\n" << run.output;
  }
  engine::Image image;
  ASSERT_TRUE(image.initWithImageFile(shot));
  ASSERT_GT(image.getHeight(), 200);
  // A white screen with the dark emblem and name in its middle.
  const int middle = image.getHeight() / 2;
  const int rows = image.getHeight() / 4;
  const int width = image.getWidth();
  EXPECT_GT(width * rows * 2 - inkInRows(image, middle - rows, middle + rows), 2000) << "no logo in the middle";
  EXPECT_EQ(inkInRows(image, 0, rows / 2), width * (rows / 2)) << "the top is not the white logo screen";
}

// The launch's VM-free part runs on the preload thread while the VM starts;
// whatever it builds must be what the serial launch builds. Cases: a fresh
// run folder, and one whose downloaded resources hold a damaged localisation
// file, which the version check wipes before anything reads it: the
// preparation must then leave the reading to the launch.
struct LaunchCase {
  const char* name;
  bool damagedDownload;
  const char* preparedSays;
};

class GameHostLaunchPaths : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(GameHostLaunchPaths, PreparedAndSerialLaunchesDrawTheSameFrame) {
  const LaunchCase& c = GetParam();
  std::vector<std::vector<unsigned char>> pixels;
  for (const bool serial : {true, false}) {
    const std::string dir = runDir() + (serial ? "-serial" : "-prepared");
    if (c.damagedDownload) {
      fs::create_directories(dir + "/writable/gameres/loc");
      std::ofstream(dir + "/writable/gameres/loc/zh-Hans.plist") << "<plist><dict><key>";
    }
    const std::string shot = dir + ".png";
    std::vector<std::string> args{"--frames", "15", "--no-pace", "--run-dir", dir, "--screenshot", shot, "--timings"};
    if (serial) args.push_back("--serial-launch");
    HostRun run = runHost(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("is damaged"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("not found"), std::string::npos) << run.output;
    const bool prepared = run.output.find(c.preparedSays) != std::string::npos;
    EXPECT_EQ(prepared, !serial) << c.preparedSays << " (serial " << serial << ") in:\n" << run.output;
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(shot));
    pixels.push_back(image.getData());
  }
  ASSERT_EQ(pixels.size(), 2u);
  EXPECT_TRUE(pixels[0] == pixels[1]) << "the prepared launch drew another frame";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameHostLaunchPaths,
    ::testing::Values(LaunchCase{"FreshRunFolder", false, "launch prepared while the VM started"},
                      LaunchCase{"DamagedDownloadWipedFirst", true, "the scene waits for the version check"}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return info.param.name; });

TEST(GameHost, ScriptWaitsForTheLogosAndStopsAtAFailedStep) {
  const std::string script = zr::test::workDir() + "/road.steps";
  std::ofstream(script) << "# the two logos\n"
                           "wait-screen LogoLayer 5\n"
                           "wait-picture loading/vlogo.png 5\n"
                           "screenshot first\n"
                           "wait-picture loading/startlogo.png 4\n"
                           "screenshot second\n"
                           "wait-screen LoginLayer 1\n";
  const std::string shots = zr::test::workDir() + "/shots";
  HostRun run = runHost({"--no-pace", "--run-dir", runDir(), "--script", script, "--screenshot", shots + "/last.png"});
  EXPECT_NE(run.exitCode, 0) << run.output;  // the login screen never comes
  EXPECT_NE(run.output.find("line 7 (wait-screen): no screen LoginLayer came"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(shots + "/first.png"));
  EXPECT_TRUE(fs::exists(shots + "/second.png"));
  // The second logo comes more than 2.2 s of game time after the first.
  const size_t first = run.output.find(": wait-picture loading/vlogo.png");
  const size_t second = run.output.find(": wait-picture loading/startlogo.png");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  auto timeBefore = [&](size_t at) { return std::atof(run.output.c_str() + run.output.rfind("] ", at) + 2); };
  EXPECT_GT(timeBefore(second) - timeBefore(first), 2.2);

  std::ofstream(script) << "jump LogoLayer\n";
  run = runHost({"--no-pace", "--run-dir", runDir(), "--script", script, "--screenshot", shots + "/last.png"});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("not a step: jump LogoLayer"), std::string::npos) << run.output;
}

// Steps that reach what the screen does not hold stop the script with a
// message naming the step: a line for a chat window the game never opened,
// a drag to a node that is not there.
struct RefusedStep {
  const char* step;
  const char* message;
};

class GameHostScriptRefuses : public ::testing::TestWithParam<RefusedStep> {};

TEST_P(GameHostScriptRefuses, WithTheStepsMessage) {
  const std::string script = zr::test::workDir() + "/refused.steps";
  std::ofstream(script) << "wait-screen LogoLayer 5\n" << GetParam().step << "\n";
  HostRun run = runHost({"--no-pace", "--run-dir", runDir(), "--script", script, "--screenshot", "none"});
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GameHostScriptRefuses,
    ::testing::Values(RefusedStep{"chat-world hello all", "line 2 (chat-world): the chat window is not open"},
                      RefusedStep{"drag-to nothing 0 battle_grid 41 51", "line 2 (drag-to): no visible widget nothing"}));

TEST(GameHost, JpgScreenshotIsAJpeg) {
  const std::string shot = zr::test::workDir() + "/start.jpg";
  HostRun run = runHost({"--frames", "15", "--no-pace", "--run-dir", runDir(), "--screenshot", shot});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(shot, std::ios::binary);
  char magic[3] = {};
  in.read(magic, 3);
  EXPECT_EQ(static_cast<unsigned char>(magic[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(magic[1]), 0xD8);
  EXPECT_EQ(static_cast<unsigned char>(magic[2]), 0xFF);
  engine::Image image;
  ASSERT_TRUE(image.initWithImageFile(shot));
  EXPECT_GT(inkInRows(image, 0, image.getHeight()), 800);
}

// The window is the frame the game sizes itself by: each class of screen
// shape gets its design size, which the saved frame has, and a large window
// of a class draws at that class's size.
struct WindowCase {
  const char* name;
  const char* window;
  int shotWidth;
  int shotHeight;
};

class GameHostWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(GameHostWindow, GivesTheFrameItsSizeAndTheGameItsDesign) {
  const WindowCase& c = GetParam();
  const std::string shot = zr::test::workDir() + "/start.png";
  HostRun run = runHost({"--frames", "15", "--no-pace", "--run-dir", runDir(), "--screenshot", shot, "--window",
                         c.window});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The game logs the frame it found, written with a small x.
  std::string frame = std::string("window ") + c.window + ":";
  std::replace(frame.begin(), frame.end(), 'X', 'x');
  EXPECT_NE(run.output.find(frame), std::string::npos) << frame << " missing from:\n" << run.output;
  engine::Image image;
  ASSERT_TRUE(image.initWithImageFile(shot));
  EXPECT_EQ(image.getWidth(), c.shotWidth);
  EXPECT_EQ(image.getHeight(), c.shotHeight);
  // The logo screen fills the frame, whatever its size.
  const int rows = image.getHeight() / 8;
  EXPECT_EQ(inkInRows(image, 0, rows), image.getWidth() * rows) << "the top is not the white logo screen";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GameHostWindow,
    ::testing::Values(WindowCase{"Narrow", "960x640", 960, 640}, WindowCase{"Wide", "1136x640", 1136, 640},
                      WindowCase{"Tall", "1024x768", 1024, 768}, WindowCase{"LargeTall", "2048x1536", 1024, 768},
                      WindowCase{"LargeWide", "2400X1080", 1136, 640}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST(GameHost, HelpListsEveryOptionWithItsDefault) {
  HostRun run = runHost({"--help"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  struct Option {
    const char* name;
    std::string defaultText;
  } options[] = {
      {"--frames N", "(default 90)"},
      {"--no-pace", "default: paced"},
      {"--jar PATH", ZR_HOST_JAR},
      {"--lib PATH", ZR_HOST_LIBGAME},
      {"--assets DIR", ZR_HOST_ASSETS},
      {"--run-dir DIR", "/run)"},
      {"--screenshot PATH", "RUN_DIR/screenshot.png"},
      {"--timings", "logs when each launch step ended"},
      {"--serial-launch", "default: what needs"},
      {"--window WxH", "(default 1280x720)"},
      {"--help", "this text"},
  };
  for (const Option& o : options) {
    EXPECT_NE(run.output.find(o.name), std::string::npos) << o.name << " missing from:\n" << run.output;
    EXPECT_NE(run.output.find(o.defaultText), std::string::npos) << o.name << ": " << o.defaultText;
  }
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class GameHostRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(GameHostRefuses, WithAMessageAndANonZeroExit) {
  // An existing folder without any asset in it.
  fs::create_directories(zr::test::workDir() + "/empty");
  const std::string shot = zr::test::workDir() + "/never.png";
  std::vector<std::string> args{"--frames", "1", "--no-pace", "--run-dir", runDir(), "--screenshot", shot};
  for (const std::string& a : GetParam().args) {
    args.push_back(a.find("WORK") == 0 ? zr::test::workDir() + a.substr(4) : a);
  }
  HostRun run = runHost(args);
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(shot));
}

INSTANTIATE_TEST_SUITE_P(
    BadSetups, GameHostRefuses,
    ::testing::Values(Refusal{"MissingJar", {"--jar", "WORK/none.jar"}, "no Java stand-in jar at"},
                      Refusal{"MissingLibrary", {"--lib", "WORK/libnone.so"}, "no game library at"},
                      Refusal{"MissingAssetsFolder", {"--assets", "WORK/none"}, "no assets folder at"},
                      Refusal{"AssetsWithoutTheFont", {"--assets", "WORK/empty"}, "has no fonts/hanti.ttf"},
                      Refusal{"UnknownPictureType", {"--screenshot", "WORK/shot.gif"}, "written as .png, .jpg or .jpeg"},
                      Refusal{"UnknownOption", {"--fast"}, "unknown option --fast"},
                      Refusal{"FramesNotACount", {"--frames", "many"}, "--frames needs a count"},
                      Refusal{"WindowWithoutValue", {"--window"}, "--window needs WIDTHxHEIGHT"},
                      Refusal{"WindowWithoutHeight", {"--window", "1024"}, "--window needs WIDTHxHEIGHT"},
                      Refusal{"WindowEmptySide", {"--window", "x768"}, "--window needs WIDTHxHEIGHT"},
                      Refusal{"WindowZero", {"--window", "0x0"}, "--window needs WIDTHxHEIGHT"},
                      Refusal{"WindowNegative", {"--window", "-1024x768"}, "--window needs WIDTHxHEIGHT"},
                      Refusal{"WindowSigned", {"--window", "+1024x768"}, "--window needs WIDTHxHEIGHT"},
                      Refusal{"WindowTooSmall", {"--window", "160x120"}, "--window needs WIDTHxHEIGHT"},
                      Refusal{"WindowTooLarge", {"--window", "1024x99999"}, "--window needs WIDTHxHEIGHT"},
                      Refusal{"WindowOverflow", {"--window", "4294968320x768"}, "--window needs WIDTHxHEIGHT"},
                      Refusal{"WindowThreeSides", {"--window", "1024x768x2"}, "--window needs WIDTHxHEIGHT"},
                      Refusal{"WindowSpaces", {"--window", "1024 x 768"}, "--window needs WIDTHxHEIGHT"},
                      Refusal{"WindowNotNumbers", {"--window", "widexhigh"}, "--window needs WIDTHxHEIGHT"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
