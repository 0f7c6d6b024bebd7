/*
 * Chains AES256Cryptor and Base64: encrypt() ciphers and then encodes, decrypt() decodes and then
 * deciphers. Each intermediate buffer is freed here on success and failure alike, and outLength is
 * zeroed first so that a failure leaves it 0.
 */
#include "network/DataCryptoUtil.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Base64.h"
#include "network/AES256Cryptor.h"

#ifndef ZR_MESSAGE_KEY
#error "ZR_MESSAGE_KEY (the 32-byte message key) is a build setting"
#endif

// sizeof a string literal counts its closing NUL, hence 32 + 1.
static_assert(sizeof(ZR_MESSAGE_KEY) == 33, "the message key is 32 bytes");

void DataCryptoUtil::initialize() { AES256Cryptor::initialize(ZR_MESSAGE_KEY); }

char* DataCryptoUtil::encrypt(const void* data, unsigned length, unsigned& outLength) {
  outLength = 0;
  unsigned cipheredLength = 0;
  unsigned char* ciphered = AES256Cryptor::encrypt(data, length, cipheredLength);
  if (!ciphered) return nullptr;
  char* text = nullptr;
  int textLength = engine::Base64::encode(ciphered, cipheredLength, &text);
  std::free(ciphered);
  // The encoder may fail with or without a buffer; freeing null is harmless.
  if (textLength <= 0 || !text) {
    std::free(text);
    return nullptr;
  }
  outLength = static_cast<unsigned>(textLength);
  return text;
}

unsigned char* DataCryptoUtil::decrypt(const void* base64, unsigned length, unsigned& outLength) {
  outLength = 0;
  if (!base64 || length == 0) return nullptr;
  unsigned char* decoded = nullptr;
  int decodedLength = engine::Base64::decode(static_cast<const unsigned char*>(base64), length, &decoded);
  if (decodedLength <= 0 || !decoded) {
    std::free(decoded);
    return nullptr;
  }
  const unsigned plainLength = AES256Cryptor::plainLengthOf(static_cast<unsigned>(decodedLength));
  // One more byte so that text parsers may treat the result as a C string.
  auto* out = plainLength > 0 ? static_cast<unsigned char*>(std::malloc(plainLength + 1u)) : nullptr;
  // A plain length of 0 leaves out null, so the cipher is not called and the result is a failure.
  const bool ok = out && AES256Cryptor::decryptInto(decoded, static_cast<unsigned>(decodedLength), out);
  std::free(decoded);
  if (!ok) {
    std::free(out);
    return nullptr;
  }
  out[plainLength] = 0;
  outLength = plainLength;
  return out;
}
