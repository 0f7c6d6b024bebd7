/*
 * Converts bytes to Base64 text and back, with strict decoding. encodeInto and decodeInto do the
 * work on raw buffers that the caller has already sized; decodedLength supplies the size for
 * decoding. The public functions wrap them in two styles: containers, and C-style buffers from
 * malloc that the caller must free. Decoding fails as a whole on bad input and hands out no
 * partial result.
 */
#include "engine/Base64.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers are above 63, so a single test for >= 64 rejects padding and foreign characters
// alike.
constexpr unsigned char kInvalid = 0xFF;
constexpr unsigned char kPad = 0xFE;

struct DecodeTable {
  unsigned char value[256];
  constexpr DecodeTable() : value() {
    for (int i = 0; i < 256; ++i) value[i] = kInvalid;
    // The bound of 64 leaves out the terminating zero of kAlphabet, which would otherwise make the
    // zero byte valid.
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    value[static_cast<unsigned char>('=')] = kPad;
  }
};
constexpr DecodeTable kDecode;

void encodeInto(const unsigned char* in, size_t length, char* out) {
  size_t i = 0;
  // Three bytes become four groups of six bits: "Man" is 0x4D616E, which splits into 19, 22, 5, 46
  // and gives "TWFu".
  for (; i + 3 <= length; i += 3) {
    unsigned v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8) | in[i + 2];
    *out++ = kAlphabet[(v >> 18) & 63];
    *out++ = kAlphabet[(v >> 12) & 63];
    *out++ = kAlphabet[(v >> 6) & 63];
    *out++ = kAlphabet[v & 63];
  }
  size_t rest = length - i;
  if (rest == 0) return;
  // One or two bytes remain; the missing low bits stay zero, which decodeInto insists on. "M"
  // gives "TQ==" and "Ma" gives "TWE=".
  unsigned v = unsigned(in[i]) << 16;
  if (rest == 2) v |= unsigned(in[i + 1]) << 8;
  *out++ = kAlphabet[(v >> 18) & 63];
  *out++ = kAlphabet[(v >> 12) & 63];
  *out++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
  *out++ = '=';
}

// The decoded size of a valid text, or SIZE_MAX when its shape is wrong.
// Only the shape is checked here; decodeInto checks every character.
size_t decodedLength(const unsigned char* in, size_t length) {
  if (length % 4 != 0) return SIZE_MAX;
  if (length == 0) return 0;
  size_t pad = 0;
  // Reading two characters from the end is in bounds, as the length is at least 4 here. "TWE="
  // gives 4 / 4 * 3 - 1 = 2 bytes.
  if (in[length - 1] == '=') pad = in[length - 2] == '=' ? 2 : 1;
  return length / 4 * 3 - pad;
}

// Writes decodedLength() bytes; false on any character that breaks the
// canonical form (so a text decodes to at most one byte string, and
// re-encoding gives the text back).
bool decodeInto(const unsigned char* in, size_t length, unsigned char* out) {
  for (size_t i = 0; i < length; i += 4) {
    bool last = i + 4 == length;
    unsigned char c[4];
    for (int k = 0; k < 4; ++k) c[k] = kDecode.value[in[i + k]];
    // Padding can never stand in the first two places, since one byte already needs two
    // characters.
    if (c[0] >= 64 || c[1] >= 64) return false;
    if (c[2] == kPad) {
      // "xx==": one byte; the second character's low four bits are unused.
      if (!last || c[3] != kPad || (c[1] & 0x0F) != 0) return false;
      *out++ = static_cast<unsigned char>((c[0] << 2) | (c[1] >> 4));
      continue;
    }
    if (c[2] >= 64) return false;
    if (c[3] == kPad) {
      // "xxx=": two bytes; the third character's low two bits are unused.
      if (!last || (c[2] & 0x03) != 0) return false;
      *out++ = static_cast<unsigned char>((c[0] << 2) | (c[1] >> 4));
      *out++ = static_cast<unsigned char>((c[1] << 4) | (c[2] >> 2));
      continue;
    }
    if (c[3] >= 64) return false;
    unsigned v = (unsigned(c[0]) << 18) | (unsigned(c[1]) << 12) | (unsigned(c[2]) << 6) | c[3];
    *out++ = static_cast<unsigned char>(v >> 16);
    *out++ = static_cast<unsigned char>(v >> 8);
    *out++ = static_cast<unsigned char>(v);
  }
  return true;
}

template <typename Container>
bool decodeToContainer(std::string_view text, Container& out) {
  // The text must not point into out, whose old content is lost here.
  out.clear();
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  size_t size = decodedLength(in, text.size());
  if (size == SIZE_MAX) return false;
  // Empty text is valid and decodes to nothing; returning now also avoids taking &out[0] of an
  // empty container.
  if (size == 0) return true;
  out.resize(size);
  if (!decodeInto(in, text.size(), reinterpret_cast<unsigned char*>(&out[0]))) {
    // Bytes written before the bad character was met are thrown away.
    out.clear();
    return false;
  }
  return true;
}

}  // namespace

std::string Base64::encode(const void* data, size_t length) {
  std::string out(encodedLength(length), '\0');
  if (length > 0) encodeInto(static_cast<const unsigned char*>(data), length, &out[0]);
  return out;
}

bool Base64::decode(std::string_view text, std::vector<unsigned char>& out) {
  return decodeToContainer(text, out);
}

bool Base64::decode(std::string_view text, std::string& out) { return decodeToContainer(text, out); }

// Returns the text length, or -1 on failure. When out is given, it is null after a failure and
// otherwise receives a zero-terminated malloc buffer.
int Base64::encode(const unsigned char* in, unsigned int inLength, char** out) {
  if (!out) return -1;
  *out = nullptr;
  if (!in && inLength > 0) return -1;
  size_t size = encodedLength(inLength);
  // The length is returned as an int, so a larger result could not be reported.
  if (size > static_cast<size_t>(INT_MAX)) return -1;
  char* buffer = static_cast<char*>(std::malloc(size + 1));
  if (!buffer) return -1;
  if (inLength > 0) encodeInto(in, inLength, buffer);
  buffer[size] = '\0';
  *out = buffer;
  return static_cast<int>(size);
}

// Follows the same contract as the C-style encode. The extra zero byte is not counted in the
// result, so empty input returns 0 with a one-byte buffer.
int Base64::decode(const unsigned char* in, unsigned int inLength, unsigned char** out) {
  if (!out) return -1;
  *out = nullptr;
  if (!in && inLength > 0) return -1;
  size_t size = decodedLength(in, inLength);
  if (size == SIZE_MAX || size > static_cast<size_t>(INT_MAX)) return -1;
  auto* buffer = static_cast<unsigned char*>(std::malloc(size + 1));
  if (!buffer) return -1;
  if (size > 0 && !decodeInto(in, inLength, buffer)) {
    std::free(buffer);
    return -1;
  }
  buffer[size] = '\0';
  *out = buffer;
  return static_cast<int>(size);
}

}  // namespace engine
