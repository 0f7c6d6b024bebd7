#include "JavaRuntime.h"

#include <sys/stat.h>

namespace host {

std::string JavaRuntime::archiveFor(const std::string& classPath) {
  constexpr const char* kJar = ".jar";
  if (classPath.size() <= 4 || classPath.compare(classPath.size() - 4, 4, kJar) != 0) return std::string();
  const std::string archive = classPath.substr(0, classPath.size() - 4) + ".jsa";
  struct stat st;
  return ::stat(archive.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? archive : std::string();
}

bool JavaRuntime::create(const std::string& classPath, const std::vector<std::string>& properties,
                         std::string& error) {
  if (m_vm) {
    error = "the Java VM already exists";
    return false;
  }
  std::vector<std::string> texts;
  texts.push_back("-Djava.class.path=" + classPath);
  // CheckJNI, as a phone's debug build runs: a misuse aborts here, not later.
  texts.push_back("-Xcheck:jni");
  // SIGINT and SIGTERM stay with the host, so Ctrl-C ends it as it ends any program.
  texts.push_back("-Xrs");
  // No hsperfdata file: the host ends without DestroyJavaVM, which would leave it in the temporary folder.
  texts.push_back("-XX:-UsePerfData");
  // The class-data archive the build makes beside the jar: the classes the
  // launch loads, parsed and verified ahead. A missing one is no error.
  const std::string archive = archiveFor(classPath);
  if (!archive.empty()) texts.push_back("-XX:SharedArchiveFile=" + archive);
  for (const std::string& p : properties) texts.push_back("-D" + p);

  std::vector<JavaVMOption> options(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    options[i].optionString = const_cast<char*>(texts[i].c_str());
    options[i].extraInfo = nullptr;
  }
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  jint rc = JNI_CreateJavaVM(&m_vm, reinterpret_cast<void**>(&m_env), &args);
  if (rc != JNI_OK) {
    m_vm = nullptr;
    m_env = nullptr;
    error = "JNI_CreateJavaVM failed with " + std::to_string(rc);
    return false;
  }
  return true;
}

}  // namespace host
