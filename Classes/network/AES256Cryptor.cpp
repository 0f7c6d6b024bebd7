#include "network/AES256Cryptor.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/JniHelper.h"

namespace {

const char* const kCipherClass = "org/engine/lib/aes256";
const int kKeyLength = 32;

// The cipher class (a global reference) and its two methods, looked up once
// the first time a VM has them: a lookup per call costs as much as
// deciphering a small table. A failed lookup is tried again next time.
struct CipherMethods {
  jclass classID = nullptr;
  jmethodID encrypt = nullptr;
  jmethodID decrypt = nullptr;
};

const CipherMethods* cipherMethods(JNIEnv* env) {
  static std::mutex mutex;
  static CipherMethods methods;
  static std::atomic<bool> ready{false};
  if (ready.load(std::memory_order_acquire)) return &methods;
  std::lock_guard<std::mutex> lock(mutex);
  if (ready.load(std::memory_order_relaxed)) return &methods;
  engine::JniMethodInfo encrypt;
  if (!engine::JniHelper::getStaticMethodInfo(encrypt, kCipherClass, "encrypt", "([B)[B")) return nullptr;
  engine::JniMethodInfo decrypt;
  bool found = engine::JniHelper::getStaticMethodInfo(decrypt, kCipherClass, "decrypt", "([B)[B");
  if (found) {
    methods.classID = static_cast<jclass>(env->NewGlobalRef(encrypt.classID));
    methods.encrypt = encrypt.methodID;
    methods.decrypt = decrypt.methodID;
    env->DeleteLocalRef(decrypt.classID);
  }
  env->DeleteLocalRef(encrypt.classID);
  if (!found || !methods.classID) return nullptr;
  ready.store(true, std::memory_order_release);
  return &methods;
}

unsigned char* callBytesMethod(bool encrypt, const void* data, unsigned length, unsigned& outLength) {
  outLength = 0;
  if (length > 0x7fffffffu || (length > 0 && !data)) return nullptr;
  JNIEnv* env = engine::JniHelper::getEnv();
  if (!env) return nullptr;
  const CipherMethods* methods = cipherMethods(env);
  if (!methods) return nullptr;
  unsigned char* result = nullptr;
  jbyteArray input = env->NewByteArray(static_cast<jsize>(length));
  if (input) {
    if (length > 0) env->SetByteArrayRegion(input, 0, static_cast<jsize>(length), static_cast<const jbyte*>(data));
    auto output = static_cast<jbyteArray>(
        env->CallStaticObjectMethod(methods->classID, encrypt ? methods->encrypt : methods->decrypt, input));
    engine::JniHelper::clearException(env);
    if (output) {
      jsize size = env->GetArrayLength(output);
      if (size > 0) {
        result = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size)));
        if (result) {
          env->GetByteArrayRegion(output, 0, size, reinterpret_cast<jbyte*>(result));
          outLength = static_cast<unsigned>(size);
        }
      }
      env->DeleteLocalRef(output);
    }
    env->DeleteLocalRef(input);
  } else {
    engine::JniHelper::clearException(env);
  }
  return result;
}

}  // namespace

void AES256Cryptor::initialize(const void* key) {
  if (!key) return;
  engine::JniMethodInfo info;
  if (!engine::JniHelper::getStaticMethodInfo(info, kCipherClass, "initialize", "([B)V")) return;
  JNIEnv* env = info.env;
  jbyteArray keyBytes = env->NewByteArray(kKeyLength);
  if (keyBytes) {
    env->SetByteArrayRegion(keyBytes, 0, kKeyLength, static_cast<const jbyte*>(key));
    env->CallStaticVoidMethod(info.classID, info.methodID, keyBytes);
    env->DeleteLocalRef(keyBytes);
  }
  engine::JniHelper::clearException(env);
  env->DeleteLocalRef(info.classID);
}

unsigned char* AES256Cryptor::encrypt(const void* data, unsigned length, unsigned& outLength) {
  return callBytesMethod(true, data, length, outLength);
}

unsigned char* AES256Cryptor::decrypt(const void* data, unsigned length, unsigned& outLength) {
  return callBytesMethod(false, data, length, outLength);
}
