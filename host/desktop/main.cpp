// game-host: plays the phone's application process on a desktop. It creates
// the Java VM with the stand-in jar and hands over to the host's engine side
// (HostSession), which has the VM System.load libgame.so (so JNI_OnLoad runs
// as it does on a phone), sets up the engine's files the way the phone's
// engine does, and runs the engine's main loop headless. This program links
// only the VM: the engine side's library, with the engine and its picture,
// font and XML libraries, is mapped on a second thread while the VM starts.
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "DeviceFacts.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "JavaRuntime.h"
#include "StepTimes.h"

namespace fs = std::filesystem;

namespace {

// The threads of this process, or -1 when that cannot be told.
int threadCount() {
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return -1;
  int count = 0;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(tasks);
  return count;
}

// Mapping libraries slows the VM's earliest set-up (its heap, up to its
// collector's threads) by more than the mapping takes, both making page
// faults and address-space changes at once; from then on the two overlap
// well. So the mapping waits until the collector's threads run: main's,
// this one and the five the VM's collector starts with its heap. It waits
// at most a few milliseconds, for a VM that starts fewer.
void awaitTheVMsHeap() {
  constexpr int kThreadsOnceTheHeapIsUp = 7;
  constexpr int kPolls = 40;
  constexpr auto kPollInterval = std::chrono::microseconds(250);
  for (int i = 0; i < kPolls; ++i) {
    const int threads = threadCount();
    if (threads < 0 || threads >= kThreadsOnceTheHeapIsUp) return;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// The native libraries the launch will load, mapped and relocated on a second
// thread while the VM starts on the first (libgame.so alone takes a few
// milliseconds, most of them symbol lookups): the host's engine side, which
// main then calls, libgame.so, which System.load then finds in place and
// whose JNI_OnLoad it runs as before, and the JDK's file-system natives,
// which the VM loads inside the first class of the jar (to find the jar's
// real path), once the VM has its heap (awaitTheVMsHeap). The cipher's
// natives are not among them: its class loads them at the first ciphering,
// after the launch. Then the same thread runs the launch work that needs no VM
// (the engine side's prepare, given the handles). Nothing else calls into
// them before finish(); a library other than the first that fails here fails
// again, reported, where it is really loaded.
class NativePreload {
 public:
  using Then = std::function<void(const std::vector<void*>& handles)>;
  NativePreload(std::vector<std::string> paths, Then then)
      : m_paths(std::move(paths)), m_handles(m_paths.size(), nullptr), m_thread([this, then = std::move(then)] {
          awaitTheVMsHeap();
          for (size_t i = 0; i < m_paths.size(); ++i) {
            m_handles[i] = dlopen(m_paths[i].c_str(), RTLD_LAZY);
            if (i == 0 && !m_handles[i]) {
              const char* why = dlerror();
              m_firstError = why ? why : "unknown error";
            }
          }
          if (then) then(m_handles);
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
  // After finish(): the first library's handle, null with why in error.
  void* first(std::string& error) const {
    if (!m_handles[0]) error = m_firstError;
    return m_handles[0];
  }

 private:
  std::vector<std::string> m_paths;
  std::vector<void*> m_handles;
  std::string m_firstError;
  std::thread m_thread;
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
  const host::StepTimes times(options.timings);

  const std::string sdCard = options.sdCardDir();
  if (!makeFolder(options.writableDir()) || !makeFolder(sdCard)) {
    std::fprintf(stderr, "game-host: cannot create the run folders under %s\n", options.runDir.c_str());
    return 1;
  }

  const std::string cipherNatives = (fs::path(options.jarPath).parent_path() / "libaes256.so").string();
  std::vector<std::string> natives{ZR_HOST_SESSION_LIBRARY, options.libraryPath};
  if (std::string nio = jdkNioLibrary(); !nio.empty()) natives.push_back(nio);
  // The engine side's set-up and the game's own preparation, both touching
  // only engine and game objects, which main leaves alone until finish().
  NativePreload preload(std::move(natives), [&options](const std::vector<void*>& handles) {
    if (!handles[0] || options.serialLaunch) return;
    auto prepare = reinterpret_cast<ZrHostSessionPrepare>(dlsym(handles[0], "zr_host_session_prepare"));
    if (prepare) prepare(&options, handles[1]);
  });
  host::JavaRuntime java;
  // Written as the engine's log writes a tagged line; the engine is not
  // mapped yet.
  std::fprintf(stderr, "[host] creating the Java VM (class path %s)\n", options.jarPath.c_str());
  // The cipher's natives named, so its class need not work out where its jar
  // lies (code source, URI, files) when it loads them; the device facts read here,
  // so the stand-in need not read them in interpreted Java.
  std::vector<std::string> properties{"zr.sdcard=" + sdCard, "zr.protected=" + options.runDir + "/protected",
                                      "zr.cipher.library=" + cipherNatives,
                                      "zr.screen.width=" + std::to_string(options.windowWidth),
                                      "zr.screen.height=" + std::to_string(options.windowHeight)};
  for (std::string& fact : host::deviceFactProperties()) properties.push_back(std::move(fact));
  if (!java.create(options.jarPath, properties, error)) {
    std::fprintf(stderr, "game-host: %s\n", error.c_str());
    return 1;
  }
  times.mark("VM created");
  preload.finish();
  times.mark("preload done");
  void* session = preload.first(error);
  auto run = session ? reinterpret_cast<ZrHostSessionRun>(dlsym(session, "zr_host_session_run")) : nullptr;
  if (!run) {
    std::fprintf(stderr, "game-host: cannot load the host's engine side %s: %s\n", ZR_HOST_SESSION_LIBRARY,
                 session ? "no zr_host_session_run in it" : error.c_str());
    return 1;
  }
  const int status = run(&options, java.vm(), java.env(), &times);
  if (status != 0) return status;
  // The process ends as a phone's does, all at once: the VM is left up
  // (DestroyJavaVM would wait on any thread the game still has attached) and
  // no static destructor runs, so none can race the game's and the VM's
  // threads still running; what the game keeps is flushed by the game itself.
  std::fflush(nullptr);
  _exit(0);
}
