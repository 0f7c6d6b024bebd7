// AES256Cryptor: the message cipher, forwarded over JNI to the application's
// Java cipher class. Buffers it returns are malloc'ed; the caller frees them.
#pragma once

class AES256Cryptor {
 public:
  // key: 32 bytes. Does nothing when the Java class is missing.
  static void initialize(const void* key);
  // Null with outLength 0 on any failure.
  static unsigned char* encrypt(const void* data, unsigned length, unsigned& outLength);
  static unsigned char* decrypt(const void* data, unsigned length, unsigned& outLength);
  // The plain length of a ciphertext of length bytes; 0 when it is too short to be one.
  static unsigned plainLengthOf(unsigned length);
  // Deciphers into out, which holds plainLengthOf(length) bytes, with no copy
  // on either side of the bridge. False on any failure (out is then garbage).
  static bool decryptInto(const void* data, unsigned length, unsigned char* out);
};
