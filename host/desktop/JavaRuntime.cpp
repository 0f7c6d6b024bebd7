#include "JavaRuntime.h"

#include <sys/stat.h>

#include "engine/JniHelper.h"

namespace host {

namespace {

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

}  // namespace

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

bool JavaRuntime::loadLibrary(const std::string& path, std::string& error) {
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

}  // namespace host
