#include "engine/JniHelper.h"

#include <pthread.h>

#include <atomic>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};
pthread_key_t g_detachKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

// Threads we attached detach themselves when they end.
void detachThread(void*) {
  if (JavaVM* vm = g_vm.load()) vm->DetachCurrentThread();
}
void makeKey() { pthread_key_create(&g_detachKey, detachThread); }
}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
  pthread_once(&g_keyOnce, makeKey);
  g_vm = vm;
}

JavaVM* JniHelper::getJavaVM() { return g_vm; }

JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = g_vm;
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  if (rc == JNI_OK) return env;
  if (rc != JNI_EDETACHED) return nullptr;
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
  pthread_once(&g_keyOnce, makeKey);
  pthread_setspecific(g_detachKey, env);
  return env;
}

bool JniHelper::clearException(JNIEnv* env) {
  if (!env || !env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

static bool lookUp(JniMethodInfo& info, const char* className, const char* methodName, const char* signature,
                   bool isStatic) {
  info = JniMethodInfo{};
  JNIEnv* env = JniHelper::getEnv();
  if (!env || !className || !methodName || !signature) return false;
  jclass cls = env->FindClass(className);
  if (!cls) {
    JniHelper::clearException(env);
    log("JniHelper: class %s not found", className);
    return false;
  }
  jmethodID id = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                          : env->GetMethodID(cls, methodName, signature);
  if (!id) {
    JniHelper::clearException(env);
    env->DeleteLocalRef(cls);
    log("JniHelper: method %s.%s%s not found", className, methodName, signature);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = id;
  return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
  return lookUp(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
  return lookUp(info, className, methodName, signature, false);
}

// Read as UTF-16, because Java's modified UTF-8 differs from UTF-8 for NUL and
// for characters outside the BMP (emoji in nicknames and chat).
std::string JniHelper::jstring2string(jstring text) {
  JNIEnv* env = getEnv();
  if (!env || !text) return std::string();
  jsize len = env->GetStringLength(text);
  std::vector<jchar> units(static_cast<size_t>(len));
  if (len > 0) env->GetStringRegion(text, 0, len, units.data());
  std::string out;
  out.reserve(static_cast<size_t>(len));
  for (jsize i = 0; i < len; ++i) {
    uint32_t c = units[static_cast<size_t>(i)];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < len) {
      uint32_t low = units[static_cast<size_t>(i + 1)];
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Builds the Java string from UTF-16 so any valid UTF-8 (including characters
// outside the BMP, which NewStringUTF would reject under -Xcheck:jni) crosses
// intact; invalid bytes become U+FFFD.
jstring JniHelper::newStringUTF(JNIEnv* env, const std::string& text) {
  if (!env) return nullptr;
  std::vector<jchar> units;
  units.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    uint32_t c = s[i];
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 99;
    if (extra == 99) {
      units.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (extra > 0) c &= (0x3F >> extra);
    bool ok = true;
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (s[i + k] & 0x3F);
    }
    if (!ok) {
      units.push_back(0xFFFD);
      ++i;
      continue;
    }
    i += extra + 1;
    if (c >= 0x10000) {
      c -= 0x10000;
      units.push_back(static_cast<jchar>(0xD800 + (c >> 10)));
      units.push_back(static_cast<jchar>(0xDC00 + (c & 0x3FF)));
    } else {
      units.push_back(static_cast<jchar>(c));
    }
  }
  return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

}  // namespace engine
