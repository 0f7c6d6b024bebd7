// The natives of org.engine.lib.aes256: AES-256-GCM through OpenSSL, as a
// phone's platform cipher is native code behind its Java class. The format is
// the Java class's: a 12-byte IV, the ciphertext, the 16-byte tag. A failure
// of any kind answers null; no exception is left pending.
#include <jni.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr int kKeyBytes = 32;
constexpr int kIvBytes = 12;
constexpr int kTagBytes = 16;

// The key's bytes for one call, wiped when the call ends.
struct Key {
  unsigned char bytes[kKeyBytes];
  bool ok = false;
  Key(JNIEnv* env, jbyteArray key) {
    if (key && env->GetArrayLength(key) == kKeyBytes) {
      env->GetByteArrayRegion(key, 0, kKeyBytes, reinterpret_cast<jbyte*>(bytes));
      ok = !env->ExceptionCheck();
    }
  }
  ~Key() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

struct Context {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~Context() { EVP_CIPHER_CTX_free(ctx); }
};

// Seals plain under key and iv into out (the body, then the tag).
bool seal(const unsigned char* key, const unsigned char* iv, const unsigned char* plain, int length,
          unsigned char* out) {
  Context c;
  int n = 0;
  return c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, key, iv) == 1 &&
         EVP_EncryptUpdate(c.ctx, out, &n, plain, length) == 1 && EVP_EncryptFinal_ex(c.ctx, out + n, &n) == 1 &&
         EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, out + length) == 1;
}

// Opens data (IV, body, tag) into out; false when the tag does not match.
bool open(const unsigned char* key, const unsigned char* data, int bodyLength, unsigned char* out) {
  Context c;
  int n = 0;
  // The tag is copied: OpenSSL takes it through a non-const pointer.
  unsigned char tag[kTagBytes];
  for (int i = 0; i < kTagBytes; ++i) tag[i] = data[kIvBytes + bodyLength + i];
  return c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, key, data) == 1 &&
         EVP_DecryptUpdate(c.ctx, out, &n, data + kIvBytes, bodyLength) == 1 &&
         EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag) == 1 &&
         EVP_DecryptFinal_ex(c.ctx, out + n, &n) == 1;
}

// Both arrays are held without copies for the cipher call only; no JNI call
// happens while they are held.
template <typename Work>
bool withBytes(JNIEnv* env, jbyteArray in, jbyteArray out, Work work) {
  auto* input = static_cast<unsigned char*>(env->GetPrimitiveArrayCritical(in, nullptr));
  if (!input) return false;
  auto* output = static_cast<unsigned char*>(env->GetPrimitiveArrayCritical(out, nullptr));
  bool ok = output && work(input, output);
  if (output) env->ReleasePrimitiveArrayCritical(out, output, 0);
  env->ReleasePrimitiveArrayCritical(in, input, JNI_ABORT);
  return ok;
}

}  // namespace

extern "C" JNIEXPORT jbyteArray JNICALL Java_org_engine_lib_aes256_nativeEncrypt(JNIEnv* env, jclass, jbyteArray key,
                                                                                  jbyteArray plain) {
  Key k(env, key);
  if (!k.ok || !plain) return nullptr;
  const jsize length = env->GetArrayLength(plain);
  if (length > 0x7fffffff - kIvBytes - kTagBytes) return nullptr;
  unsigned char iv[kIvBytes];
  if (RAND_bytes(iv, kIvBytes) != 1) return nullptr;
  jbyteArray out = env->NewByteArray(kIvBytes + length + kTagBytes);
  if (!out) {
    env->ExceptionClear();
    return nullptr;
  }
  bool ok = withBytes(env, plain, out, [&](const unsigned char* in, unsigned char* o) {
    for (int i = 0; i < kIvBytes; ++i) o[i] = iv[i];
    return seal(k.bytes, iv, in, length, o + kIvBytes);
  });
  if (!ok) {
    env->DeleteLocalRef(out);
    return nullptr;
  }
  return out;
}

extern "C" JNIEXPORT jbyteArray JNICALL Java_org_engine_lib_aes256_nativeDecrypt(JNIEnv* env, jclass, jbyteArray key,
                                                                                  jbyteArray data) {
  Key k(env, key);
  if (!k.ok || !data) return nullptr;
  const jsize length = env->GetArrayLength(data);
  if (length < kIvBytes + kTagBytes) return nullptr;
  const int bodyLength = length - kIvBytes - kTagBytes;
  jbyteArray out = env->NewByteArray(bodyLength);
  if (!out) {
    env->ExceptionClear();
    return nullptr;
  }
  bool ok = withBytes(env, data, out,
                      [&](const unsigned char* in, unsigned char* o) { return open(k.bytes, in, bodyLength, o); });
  if (!ok) {
    env->DeleteLocalRef(out);
    return nullptr;
  }
  return out;
}

// Deciphers a direct buffer's bytes [offset, offset + length) straight into
// another direct buffer at plainOffset: the caller's memory on both sides.
extern "C" JNIEXPORT jint JNICALL Java_org_engine_lib_aes256_nativeDecryptInto(JNIEnv* env, jclass, jbyteArray key,
                                                                               jobject data, jint offset, jint length,
                                                                               jobject plain, jint plainOffset) {
  Key k(env, key);
  if (!k.ok || !data || !plain || offset < 0 || plainOffset < 0 || length < kIvBytes + kTagBytes) return -1;
  auto* in = static_cast<const unsigned char*>(env->GetDirectBufferAddress(data));
  auto* out = static_cast<unsigned char*>(env->GetDirectBufferAddress(plain));
  const jlong inCapacity = env->GetDirectBufferCapacity(data);
  const jlong outCapacity = env->GetDirectBufferCapacity(plain);
  const int bodyLength = length - kIvBytes - kTagBytes;
  if (!in || (!out && bodyLength > 0) || jlong{offset} + length > inCapacity ||
      jlong{plainOffset} + bodyLength > outCapacity)
    return -1;
  return open(k.bytes, in + offset, bodyLength, out + plainOffset) ? bodyLength : -1;
}
