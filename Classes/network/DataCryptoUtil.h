// DataCryptoUtil: the message cipher as text: bytes ciphered by AES256Cryptor
// and carried as Base64, and back. Buffers it returns are malloc'ed; the
// caller frees them.
#pragma once

class DataCryptoUtil {
 public:
  // Hands the build's 32-byte message key to the cipher; once, at start-up.
  static void initialize();
  // A NUL-terminated Base64 text of the ciphered bytes, or null with length 0.
  static char* encrypt(const void* data, unsigned length, unsigned& outLength);
  // The plain bytes (NUL-terminated for convenience, not counted), or null with length 0.
  static unsigned char* decrypt(const void* base64, unsigned length, unsigned& outLength);

  DataCryptoUtil() = delete;
};
