// JavaRuntime: the host's one Java VM, playing the phone's application
// process, with the stand-in jar on the class path (HostSession then has it
// System.load libgame.so, so the VM itself runs the library's JNI_OnLoad).
#pragma once
#include <jni.h>

#include <string>
#include <vector>

namespace host {

class JavaRuntime {
 public:
  // False with a message in error when the VM cannot be made; a process has
  // at most one VM, so this succeeds once.
  bool create(const std::string& classPath, const std::vector<std::string>& properties, std::string& error);

  // The class-data archive for a one-jar class path ("x.jar": "x.jsa" beside
  // it) when it exists, else empty.
  static std::string archiveFor(const std::string& classPath);

  JavaVM* vm() const { return m_vm; }
  JNIEnv* env() const { return m_env; }

 private:
  JavaVM* m_vm = nullptr;
  JNIEnv* m_env = nullptr;
};

}  // namespace host
