// HostSession: the host's engine side: the engine's files set up the way the
// phone's engine does and the game's launch work that needs no VM (while the
// VM starts), then System.load of libgame.so (so JNI_OnLoad runs as on a
// phone), the game's launch hook, the frames (or a script) and the
// screenshot. It lives in its own library,
// which links the engine: the launcher maps it on its preload thread while
// the VM starts, so the engine and its libraries cost main nothing.
#pragma once
#include <jni.h>

#include "HostOptions.h"
#include "StepTimes.h"

namespace host {

class HostSession {
 public:
  HostSession(const HostOptions& options, JavaVM* vm, JNIEnv* env, const StepTimes& times)
      : m_options(options), m_vm(vm), m_env(env), m_times(times) {}
  // The engine's files and window set up, then the game's own launch work
  // that needs no VM (zr_prepare_launch in library, when it has one), on the
  // preload thread while the VM starts; run() then skips what was done. Works
  // on nothing the launcher's thread touches until that thread joins it.
  static void prepare(const HostOptions& options, void* library);

  // The rest of the launch, to the last frame; the process's exit status
  // (messages for a failure are already written).
  int run();

 private:
  // System.load(path) through the jar's loader class; false (and the Java
  // exception cleared) on failure.
  bool loadLibrary(const std::string& path, std::string& error);
  // What the phone's engine sets up before the game's code runs; false when
  // the assets folder lacks the game's font.
  static bool setUpEngine(const HostOptions& options);

  const HostOptions& m_options;
  JavaVM* m_vm;
  JNIEnv* m_env;
  const StepTimes& m_times;
};

}  // namespace host

// What the launcher looks up in the mapped library.
extern "C" int zr_host_session_run(const host::HostOptions* options, JavaVM* vm, JNIEnv* env,
                                   const host::StepTimes* times);
using ZrHostSessionRun = decltype(&zr_host_session_run);
extern "C" void zr_host_session_prepare(const host::HostOptions* options, void* library);
using ZrHostSessionPrepare = decltype(&zr_host_session_prepare);
