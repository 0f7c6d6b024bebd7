#include "engine/JniHelper.h"

#include <pthread.h>

#include <atomic>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<unsigned long> g_callsWithoutVM{0};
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

unsigned long JniHelper::callsWithoutVM() { return g_callsWithoutVM.load(); }

JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = g_vm;
  if (!vm) {
    g_callsWithoutVM.fetch_add(1);
    return nullptr;
  }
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
// for characters outside the BMP (emoji in nicknames and chat). A lone
// surrogate (a string cut inside an emoji) becomes U+FFFD, so the result is
// always valid UTF-8.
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
    if (c >= 0xD800 && c <= 0xDFFF) {
      uint32_t low = i + 1 < len ? units[static_cast<size_t>(i + 1)] : 0;
      if (c <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      } else {
        c = 0xFFFD;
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

namespace {

// One UTF-8 character at s[i]: its code point and length, or false when the
// bytes there are not a well-formed character (overlong forms, surrogates and
// values past U+10FFFF included).
bool decodeUtf8(const unsigned char* s, size_t n, size_t i, uint32_t& c, size_t& length) {
  unsigned char b = s[i];
  if (b < 0x80) {
    c = b;
    length = 1;
    return true;
  }
  // The second byte's range depends on the lead byte (Unicode's table of
  // well-formed sequences); the later bytes are plain continuations.
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return false;
  }
  if (i + length > n) return false;
  if (s[i + 1] < lo || s[i + 1] > hi) return false;
  c = b & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) return false;
    c = (c << 6) | (s[i + k] & 0x3F);
  }
  return true;
}

}  // namespace

// Builds the Java string from UTF-16 so any valid UTF-8 (including characters
// outside the BMP, which NewStringUTF would reject under -Xcheck:jni) crosses
// intact; each byte that does not start a well-formed character becomes U+FFFD.
jstring JniHelper::newStringUTF(JNIEnv* env, const std::string& text) {
  if (!env) return nullptr;
  std::vector<jchar> units;
  units.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    uint32_t c = 0;
    size_t length = 0;
    if (!decodeUtf8(s, n, i, c, length)) {
      units.push_back(0xFFFD);
      ++i;
      continue;
    }
    i += length;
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
