/*
 * Passes byte buffers through JNI to the static methods of a Java cipher class. encrypt and
 * decrypt send no key with their data, so initialize has to hand it over first. Encrypting copies
 * through Java arrays, while decrypting works over direct buffers on the caller's memory. decrypt
 * allocates the plaintext buffer, lets decryptInto fill it and gives it to the caller. Both
 * directions share one cached set of method IDs, and failures come back as null or false, with
 * Java exceptions cleared.
 */
#include "network/AES256Cryptor.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/JniHelper.h"

namespace {

const char* const kCipherClass = "org/engine/lib/aes256";
const int kKeyLength = 32;

const unsigned kIvBytes = 12;
const unsigned kTagBytes = 16;

// The cipher class (a global reference) and the methods the bridge calls,
// looked up once the first time a VM has them: a lookup per call costs as
// much as deciphering a small table. A failed lookup is tried again next time.
struct CipherMethods {
  jclass classID = nullptr;
  jmethodID encrypt = nullptr;
  jmethodID decryptInto = nullptr;
};

const CipherMethods* cipherMethods(JNIEnv* env) {
  static std::mutex mutex;
  static CipherMethods methods;
  static std::atomic<bool> ready{false};
  // The acquire pairs with the release store below, so a thread that sees ready also sees the
  // filled fields without taking the lock.
  if (ready.load(std::memory_order_acquire)) return &methods;
  std::lock_guard<std::mutex> lock(mutex);
  // Another thread may have finished the lookup while this one waited for the lock.
  if (ready.load(std::memory_order_relaxed)) return &methods;
  engine::JniMethodInfo encrypt;
  if (!engine::JniHelper::getStaticMethodInfo(encrypt, kCipherClass, "encrypt", "([B)[B")) return nullptr;
  engine::JniMethodInfo decrypt;
  bool found = engine::JniHelper::getStaticMethodInfo(decrypt, kCipherClass, "decrypt",
                                                      "(Ljava/nio/ByteBuffer;Ljava/nio/ByteBuffer;)I");
  if (found) {
    // A local class reference ends with the native call, so the cached one must be global; it also
    // keeps the class loaded, and with it the method IDs valid.
    methods.classID = static_cast<jclass>(env->NewGlobalRef(encrypt.classID));
    methods.encrypt = encrypt.methodID;
    methods.decryptInto = decrypt.methodID;
    env->DeleteLocalRef(decrypt.classID);
  }
  env->DeleteLocalRef(encrypt.classID);
  if (!found || !methods.classID) return nullptr;
  ready.store(true, std::memory_order_release);
  return &methods;
}

// The byte[] in, byte[] out call: a copy each way.
unsigned char* callEncrypt(const void* data, unsigned length, unsigned& outLength) {
  outLength = 0;
  // Java array lengths are signed 32-bit, so anything longer cannot be passed.
  if (length > 0x7fffffffu || (length > 0 && !data)) return nullptr;
  JNIEnv* env = engine::JniHelper::getEnv();
  if (!env) return nullptr;
  const CipherMethods* methods = cipherMethods(env);
  if (!methods) return nullptr;
  unsigned char* result = nullptr;
  jbyteArray input = env->NewByteArray(static_cast<jsize>(length));
  if (input) {
    if (length > 0) env->SetByteArrayRegion(input, 0, static_cast<jsize>(length), static_cast<const jbyte*>(data));
    auto output = static_cast<jbyteArray>(env->CallStaticObjectMethod(methods->classID, methods->encrypt, input));
    // A pending Java exception must be cleared before most further JNI calls.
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

// key must point to 32 readable bytes, which are copied into a Java array; a null key or a failed
// lookup returns silently.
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
  return callEncrypt(data, length, outLength);
}

// A 48-byte message gives 20. One of 28 bytes gives 0, and so does a shorter one, so decryptInto
// checks the length itself to tell them apart.
unsigned AES256Cryptor::plainLengthOf(unsigned length) {
  return length >= kIvBytes + kTagBytes ? length - kIvBytes - kTagBytes : 0;
}

// out must have room for plainLengthOf(length) bytes and may be null only when that is 0.
bool AES256Cryptor::decryptInto(const void* data, unsigned length, unsigned char* out) {
  const unsigned plainLength = plainLengthOf(length);
  if (!data || length < kIvBytes + kTagBytes || length > 0x7fffffffu || (plainLength > 0 && !out)) return false;
  JNIEnv* env = engine::JniHelper::getEnv();
  if (!env) return false;
  const CipherMethods* methods = cipherMethods(env);
  if (!methods) return false;
  // Both sides are direct buffers over this memory: the Java class reads the
  // ciphertext and writes the plaintext in place. An empty plaintext still
  // needs an address for its buffer.
  static unsigned char none;
  jobject in = env->NewDirectByteBuffer(const_cast<void*>(data), static_cast<jlong>(length));
  jobject plain = in && !env->ExceptionCheck()
                      ? env->NewDirectByteBuffer(plainLength > 0 ? out : &none, static_cast<jlong>(plainLength))
                      : nullptr;
  // Stays -1 when a buffer could not be made, so the final check fails.
  jint written = -1;
  if (plain) written = env->CallStaticIntMethod(methods->classID, methods->decryptInto, in, plain);
  engine::JniHelper::clearException(env);
  if (plain) env->DeleteLocalRef(plain);
  if (in) env->DeleteLocalRef(in);
  // The Java side must report exactly the expected number of bytes.
  return written >= 0 && static_cast<unsigned>(written) == plainLength;
}

unsigned char* AES256Cryptor::decrypt(const void* data, unsigned length, unsigned& outLength) {
  outLength = 0;
  // An empty plaintext answers null, as it always has.
  const unsigned plainLength = plainLengthOf(length);
  if (plainLength == 0) return nullptr;
  auto* plain = static_cast<unsigned char*>(std::malloc(plainLength));
  if (!plain) return nullptr;
  if (!decryptInto(data, length, plain)) {
    // A failed attempt hands nothing back, so the buffer is released here.
    std::free(plain);
    return nullptr;
  }
  outLength = plainLength;
  return plain;
}
