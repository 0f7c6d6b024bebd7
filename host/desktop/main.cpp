// game-host: plays the phone's application process on a desktop. It creates
// the Java VM with the stand-in jar, has the VM System.load libgame.so (so
// JNI_OnLoad runs as it does on a phone), sets up the engine's files the way
// the phone's engine does, and runs the engine's main loop headless.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "HostOptions.h"
#include "JavaRuntime.h"
#include "ScriptPlayer.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/GLView.h"
#include "engine/JniHelper.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameInterval = 1.0 / 30;
constexpr const char* kTag = "host";

// The engine calls the game's launch hook, as the phone's engine does once
// its view exists; a library without an application object has none.
bool launchGame() {
  engine::Application* app = engine::Application::getInstance();
  if (!app) {
    engine::logTag(kTag, "launch: the library has no application object");
    return true;
  }
  engine::logTag(kTag, "launch: calling the game's launch hook");
  return app->run();
}

// Frames at the director's animation interval, paced to the wall clock unless
// asked not to; the dt is the interval itself, so a run is deterministic.
void runFrames(const host::HostOptions& options) {
  engine::Director* director = engine::Director::getInstance();
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto next = start;
  double gameTime = 0;
  for (int frame = 1; frame <= options.frames; ++frame) {
    const double dt = director->getAnimationInterval();
    director->mainLoop(static_cast<float>(dt));
    gameTime += dt;
    if (frame % 30 == 0 || frame == options.frames) {
      engine::logTag(kTag, "frame %d of %d (%.2f s of game time)", frame, options.frames, gameTime);
    }
    if (options.paced) {
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
      std::this_thread::sleep_until(next);
    }
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  engine::logTag(kTag, "ran %llu frames in %.2f s", static_cast<unsigned long long>(director->getTotalFrames()),
                 wall);
}

// The phone shows the application's own start screen until the game runs a
// scene; so does the host, so that there is always a frame to look at. Its
// text is Chinese, as the game's are, in the game's own font: a missing font
// is a broken assets folder, refused here instead of drawing an empty frame.
bool showHostScreenIfIdle(const std::string& assetsDir, std::string& error) {
  engine::Director* director = engine::Director::getInstance();
  if (director->getRunningScene()) return true;
  constexpr const char* kFont = "fonts/hanti.ttf";
  engine::Size size = director->getWinSize();
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create(engine::Color4B{24, 28, 40, 255}, size.width, size.height));
  const char* lines[] = {"游戏主机：已载入 libgame.so", "game-host: libgame.so loaded, no game scene yet"};
  float y = size.height / 2 + 24;
  for (const char* line : lines) {
    engine::LabelTTF* label = engine::LabelTTF::create(line, kFont, 28);
    if (!label || !label->hasFont()) {
      error = std::string("cannot open the font ") + kFont;
      return false;
    }
    label->setPosition(engine::Vec2{size.width / 2, y});
    scene->addChild(label);
    y -= 48;
  }
  director->runWithScene(scene);
  engine::logTag(kTag, "the library runs no scene: showing the host's start screen");
  return true;
}

// Draws the running scene once more into an off-screen picture and saves it.
bool saveScreenshot(const std::string& path, host::HostOptions::PictureFormat format) {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = director->getRunningScene();
  if (!scene) return false;
  engine::Size size = director->getWinSize();
  engine::RenderTexture* texture =
      engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
  if (!texture) return false;
  texture->begin();
  scene->visit();
  texture->end();
  return texture->saveToFile(path, format == host::HostOptions::PictureFormat::Jpeg);
}

// The native libraries the launch will load, mapped and relocated on a second
// thread while the VM starts on the first (libgame.so alone takes a few
// milliseconds, most of them symbol lookups): libgame.so, which System.load
// then finds in place and whose JNI_OnLoad it runs as before, the cipher's
// natives beside the jar, which its class loads at the first use, and the
// JDK's file-system natives, which the VM loads inside the first class of the
// jar (to find the jar's real path). Nothing calls into them early; a library
// that fails here fails again, reported, where it is really loaded.
class NativePreload {
 public:
  explicit NativePreload(std::vector<std::string> paths)
      : m_paths(std::move(paths)), m_handles(m_paths.size(), nullptr), m_thread([this] {
          for (size_t i = 0; i < m_paths.size(); ++i) m_handles[i] = dlopen(m_paths[i].c_str(), RTLD_LAZY);
        }) {}
  // Waits for the thread; the VM's own loads hold the libraries from then on.
  void finish() {
    if (m_thread.joinable()) m_thread.join();
  }
  ~NativePreload() {
    finish();
    for (void* handle : m_handles) {
      if (handle) dlclose(handle);
    }
  }

 private:
  std::vector<std::string> m_paths;
  std::vector<void*> m_handles;
  std::thread m_thread;
};

// When each launch step ended, logged with --timings: wall clock since main,
// then the CPU time of the main thread and of the whole process (which takes
// in the libraries mapped before main and the VM's and preload's threads).
class StepTimes {
 public:
  explicit StepTimes(bool enabled) : m_enabled(enabled), m_start(std::chrono::steady_clock::now()) {
    mark("main");
  }
  void mark(const char* step) const {
    if (!m_enabled) return;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    engine::logTag(kTag, "timing: %-14s %7.2f ms, main thread CPU %7.2f ms, process CPU %7.2f ms", step, wall,
                   cpuMs(CLOCK_THREAD_CPUTIME_ID), cpuMs(CLOCK_PROCESS_CPUTIME_ID));
  }

 private:
  static double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  }
  bool m_enabled;
  std::chrono::steady_clock::time_point m_start;
};

// The JDK's libnio.so, from where the linked libjvm.so lies (lib/server/);
// empty when it cannot be told.
std::string jdkNioLibrary() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&JNI_CreateJavaVM), &info) || !info.dli_fname) return std::string();
  const fs::path nio = fs::path(info.dli_fname).parent_path().parent_path() / "libnio.so";
  std::error_code ec;
  return fs::is_regular_file(nio, ec) ? nio.string() : std::string();
}

bool makeFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return !ec && fs::is_directory(path, ec);
}

}  // namespace

int main(int argc, char** argv) {
  host::HostOptions options;
  std::string error;
  if (!options.parse(argc, argv, error)) {
    std::fprintf(stderr, "game-host: %s\n(game-host --help lists the options)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(host::HostOptions::usage().c_str(), stdout);
    return 0;
  }
  const StepTimes times(options.timings);

  const std::string writable = options.runDir + "/writable";
  const std::string sdCard = options.runDir + "/sdcard";
  if (!makeFolder(writable) || !makeFolder(sdCard)) {
    std::fprintf(stderr, "game-host: cannot create the run folders under %s\n", options.runDir.c_str());
    return 1;
  }

  std::vector<std::string> natives{options.libraryPath,
                                   (fs::path(options.jarPath).parent_path() / "libaes256.so").string()};
  if (std::string nio = jdkNioLibrary(); !nio.empty()) natives.push_back(nio);
  NativePreload preload(std::move(natives));
  host::JavaRuntime java;
  engine::logTag(kTag, "creating the Java VM (class path %s)", options.jarPath.c_str());
  if (!java.create(options.jarPath, {"zr.sdcard=" + sdCard, "zr.protected=" + options.runDir + "/protected"},
                   error)) {
    std::fprintf(stderr, "game-host: %s\n", error.c_str());
    return 1;
  }
  times.mark("VM created");
  preload.finish();
  times.mark("preload done");
  engine::logTag(kTag, "System.load(%s)", options.libraryPath.c_str());
  if (!java.loadLibrary(options.libraryPath, error)) {
    std::fprintf(stderr, "game-host: System.load failed: %s\n", error.c_str());
    return 1;
  }
  if (engine::JniHelper::getJavaVM() != java.vm()) {
    std::fprintf(stderr, "game-host: the library was loaded but JNI_OnLoad did not hand it the VM\n");
    return 1;
  }
  engine::logTag(kTag, "JNI_OnLoad ran: the library holds the Java VM");
  times.mark("library loaded");

  // What the phone's engine sets up before the game's code runs: the
  // application's files to search and a private writable folder.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath(writable);
  files->addSearchPath(options.assetsDir);
  for (const auto& [key, value] : options.settings) engine::UserDefault::getInstance()->setStringForKey(key, value);
  engine::Director* director = engine::Director::getInstance();
  director->setAnimationInterval(kFrameInterval);
  // The window of the phone the stand-ins describe (AppUtil's screen facts);
  // the game picks its design size from it at launch.
  director->getOpenGLView()->setFrameSize(1280, 720);

  // A folder without the game's font is a broken assets folder, whatever
  // screen would come up first.
  if (files->fullPathForFilename("fonts/hanti.ttf").empty()) {
    std::fprintf(stderr, "game-host: the assets folder %s has no fonts/hanti.ttf\n", options.assetsDir.c_str());
    return 1;
  }
  if (!launchGame()) {
    std::fprintf(stderr, "game-host: the game's launch hook failed\n");
    return 1;
  }
  times.mark("launched");
  if (!showHostScreenIfIdle(options.assetsDir, error)) {
    std::fprintf(stderr, "game-host: %s\n", error.c_str());
    return 1;
  }
  engine::logTag(kTag, "running %d frames at 30 fps%s", options.frames, options.paced ? "" : ", unpaced");
  if (!options.scriptPath.empty()) {
    // Paced like runFrames unless asked not to: the stand-in servers and the
    // SDK's threads answer in wall-clock time.
    auto next = std::chrono::steady_clock::now();
    host::ScriptPlayer player(
        [&options, &next] {
          const double dt = engine::Director::getInstance()->getAnimationInterval();
          engine::Director::getInstance()->mainLoop(static_cast<float>(dt));
          if (options.paced) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
            std::this_thread::sleep_until(next);
          }
        },
        [&options](const std::string& path) { return saveScreenshot(path, options.screenshotFormat); });
    const std::string folder = fs::path(options.screenshotPath.empty() ? options.runDir + "/x" : options.screenshotPath)
                                   .parent_path()
                                   .string();
    if (!player.load(options.scriptPath, error) || !player.play(folder, error)) {
      std::fprintf(stderr, "game-host: script: %s\n", error.c_str());
      return 1;
    }
  } else {
    runFrames(options);
  }
  times.mark("frames run");
  if (!options.screenshotPath.empty()) {
    if (!saveScreenshot(options.screenshotPath, options.screenshotFormat)) {
      std::fprintf(stderr, "game-host: could not save the screenshot %s\n", options.screenshotPath.c_str());
      return 1;
    }
    engine::logTag(kTag, "screenshot saved: %s", options.screenshotPath.c_str());
  }
  engine::logTag(kTag, "done");
  // The process ends as a phone's does, all at once: the VM is left up
  // (DestroyJavaVM would wait on any thread the game still has attached) and
  // no static destructor runs, so none can race the game's and the VM's
  // threads still running; what the game keeps is flushed by the game itself.
  std::fflush(nullptr);
  _exit(0);
}
