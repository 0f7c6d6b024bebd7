#include "network/AES256Cryptor.h"

#include <cstdlib>
#include <cstring>

#include "engine/JniHelper.h"

namespace {

const char* const kCipherClass = "org/engine/lib/aes256";
const int kKeyLength = 32;

unsigned char* callBytesMethod(const char* method, const void* data, unsigned length, unsigned& outLength) {
  outLength = 0;
  if (length > 0x7fffffffu || (length > 0 && !data)) return nullptr;
  engine::JniMethodInfo info;
  if (!engine::JniHelper::getStaticMethodInfo(info, kCipherClass, method, "([B)[B")) return nullptr;
  JNIEnv* env = info.env;
  unsigned char* result = nullptr;
  jbyteArray input = env->NewByteArray(static_cast<jsize>(length));
  if (input) {
    if (length > 0) env->SetByteArrayRegion(input, 0, static_cast<jsize>(length), static_cast<const jbyte*>(data));
    auto output = static_cast<jbyteArray>(env->CallStaticObjectMethod(info.classID, info.methodID, input));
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
  env->DeleteLocalRef(info.classID);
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
  return callBytesMethod("encrypt", data, length, outLength);
}

unsigned char* AES256Cryptor::decrypt(const void* data, unsigned length, unsigned& outLength) {
  return callBytesMethod("decrypt", data, length, outLength);
}
