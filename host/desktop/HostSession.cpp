#include "HostSession.h"

#include <dlfcn.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "ScriptPlayer.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/JniHelper.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace fs = std::filesystem;

namespace host {

namespace {

constexpr double kFrameInterval = 1.0 / 30;
constexpr const char* kTag = "host";
constexpr const char* kFont = "fonts/hanti.ttf";

// What prepare() did, read by run() once the preload thread is joined.
struct Preparation {
  bool engineSetUp = false;
  bool fontFound = false;
  // The game's preparation asked for the VM before it existed: what it built
  // may differ from a serial launch's.
  bool askedForVM = false;
};
Preparation s_preparation;

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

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

// The exception's toString(), so the host's log says why a load failed.
std::string describeAndClear(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown) return "no exception";
  env->ExceptionClear();
  std::string text = "a Java exception";
  jclass objectClass = env->FindClass("java/lang/Object");
  jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString) {
    auto message = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (message && !env->ExceptionCheck()) {
      const char* chars = env->GetStringUTFChars(message, nullptr);
      if (chars) {
        text = chars;
        env->ReleaseStringUTFChars(message, chars);
      }
    }
    env->ExceptionClear();
    if (message) env->DeleteLocalRef(message);
  }
  env->ExceptionClear();
  if (objectClass) env->DeleteLocalRef(objectClass);
  env->DeleteLocalRef(thrown);
  return text;
}

// What the player's fingers do in the stand-in chat window: type a line and
// send it, to the world without a target. The window must have been opened.
bool typeIntoChatWindow(JNIEnv* env, const std::string* target, const std::string& text, std::string& error) {
  jclass chat = env->FindClass("com/varnel/gbrn/dovek/ChatDialog");
  if (!chat) {
    error = "no chat window class: " + describeAndClear(env);
    return false;
  }
  jmethodID isOpen = env->GetStaticMethodID(chat, "isOpen", "()Z");
  jmethodID type = !isOpen ? nullptr
                   : target ? env->GetStaticMethodID(chat, "typePrivateLine", "(Ljava/lang/String;Ljava/lang/String;)V")
                            : env->GetStaticMethodID(chat, "typeWorldLine", "(Ljava/lang/String;)V");
  bool ok = false;
  if (!type) {
    error = "the chat window cannot be typed into: " + describeAndClear(env);
  } else if (!env->CallStaticBooleanMethod(chat, isOpen)) {
    env->ExceptionClear();
    error = "the chat window is not open";
  } else {
    jstring line = engine::JniHelper::newStringUTF(env, text);
    jstring to = target ? engine::JniHelper::newStringUTF(env, *target) : nullptr;
    if (!line || (target && !to)) {
      error = "cannot pass the line to Java: " + describeAndClear(env);
    } else {
      if (target) env->CallStaticVoidMethod(chat, type, to, line);
      else env->CallStaticVoidMethod(chat, type, line);
      ok = !env->ExceptionCheck();
      if (!ok) error = describeAndClear(env);
    }
    if (line) env->DeleteLocalRef(line);
    if (to) env->DeleteLocalRef(to);
  }
  env->DeleteLocalRef(chat);
  return ok;
}

}  // namespace

bool HostSession::loadLibrary(const std::string& path, std::string& error) {
  if (!m_env) {
    error = "no Java VM";
    return false;
  }
  JNIEnv* env = m_env;
  // The jar's loader class first, so the jar's classes can reach the natives;
  // without the jar, the system class.
  jclass system = env->FindClass("org/engine/lib/NativeLibrary");
  if (!system) {
    env->ExceptionClear();
    system = env->FindClass("java/lang/System");
  }
  jmethodID load = system ? env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V") : nullptr;
  if (!load) {
    error = "no load(String) method found: " + describeAndClear(env);
    if (system) env->DeleteLocalRef(system);
    return false;
  }
  jstring jpath = engine::JniHelper::newStringUTF(env, path);
  if (!jpath) {
    error = "cannot pass the path to Java: " + describeAndClear(env);
    env->DeleteLocalRef(system);
    return false;
  }
  env->CallStaticVoidMethod(system, load, jpath);
  bool ok = !env->ExceptionCheck();
  if (!ok) error = describeAndClear(env);
  env->DeleteLocalRef(jpath);
  env->DeleteLocalRef(system);
  return ok;
}

bool HostSession::setUpEngine(const HostOptions& options) {
  // The application's files to search and a private writable folder.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath(options.writableDir());
  files->addSearchPath(options.assetsDir);
  for (const auto& [key, value] : options.settings) engine::UserDefault::getInstance()->setStringForKey(key, value);
  engine::Director* director = engine::Director::getInstance();
  director->setAnimationInterval(kFrameInterval);
  // The window of the phone the stand-ins describe (AppUtil's screen facts,
  // given the same size); the game picks its design size from it at launch.
  director->getOpenGLView()->setFrameSize(static_cast<float>(options.windowWidth),
                                          static_cast<float>(options.windowHeight));
  // A folder without the game's font is a broken assets folder, whatever
  // screen would come up first.
  return !files->fullPathForFilename(kFont).empty();
}

void HostSession::prepare(const HostOptions& options, void* library) {
  const double startCpu = threadCpuMs();
  s_preparation.fontFound = setUpEngine(options);
  s_preparation.engineSetUp = true;
  auto prepareLaunch = library ? reinterpret_cast<void (*)()>(dlsym(library, "zr_prepare_launch")) : nullptr;
  if (!prepareLaunch || !s_preparation.fontFound) return;
  const unsigned long before = engine::JniHelper::callsWithoutVM();
  prepareLaunch();
  s_preparation.askedForVM = engine::JniHelper::callsWithoutVM() != before;
  if (options.timings) {
    engine::logTag(kTag, "launch prepared while the VM started: %.2f ms of the preload thread's CPU",
                   threadCpuMs() - startCpu);
  }
}

int HostSession::run() {
  const HostOptions& options = m_options;
  std::string error;
  engine::logTag(kTag, "System.load(%s)", options.libraryPath.c_str());
  if (!loadLibrary(options.libraryPath, error)) {
    std::fprintf(stderr, "game-host: System.load failed: %s\n", error.c_str());
    return 1;
  }
  if (engine::JniHelper::getJavaVM() != m_vm) {
    std::fprintf(stderr, "game-host: the library was loaded but JNI_OnLoad did not hand it the VM\n");
    return 1;
  }
  engine::logTag(kTag, "JNI_OnLoad ran: the library holds the Java VM");
  m_times.mark("library loaded");

  if (s_preparation.askedForVM) {
    std::fprintf(stderr, "game-host: the game's launch preparation asked for the Java VM before it existed\n");
    return 1;
  }
  const bool fontFound = s_preparation.engineSetUp ? s_preparation.fontFound : setUpEngine(options);
  if (!fontFound) {
    std::fprintf(stderr, "game-host: the assets folder %s has no %s\n", options.assetsDir.c_str(), kFont);
    return 1;
  }
  if (!launchGame()) {
    std::fprintf(stderr, "game-host: the game's launch hook failed\n");
    return 1;
  }
  m_times.mark("launched");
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
    JNIEnv* env = m_env;
    player.setChatWindow([env](const std::string* target, const std::string& text, std::string& error) {
      return typeIntoChatWindow(env, target, text, error);
    });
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
  m_times.mark("frames run");
  if (!options.screenshotPath.empty()) {
    if (!saveScreenshot(options.screenshotPath, options.screenshotFormat)) {
      std::fprintf(stderr, "game-host: could not save the screenshot %s\n", options.screenshotPath.c_str());
      return 1;
    }
    engine::logTag(kTag, "screenshot saved: %s", options.screenshotPath.c_str());
  }
  engine::logTag(kTag, "done");
  return 0;
}

}  // namespace host

void zr_host_session_prepare(const host::HostOptions* options, void* library) {
  host::HostSession::prepare(*options, library);
}

int zr_host_session_run(const host::HostOptions* options, JavaVM* vm, JNIEnv* env, const host::StepTimes* times) {
  return host::HostSession(*options, vm, env, *times).run();
}
