// Base64: the standard alphabet with "=" padding and no line breaks, the form
// message bodies and chat texts travel in. Decoding is strict: anything that
// is not the canonical encoding of some bytes is refused by return value.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
 public:
  static std::string encode(const void* data, size_t length);
  static std::string encode(std::string_view bytes) { return encode(bytes.data(), bytes.size()); }

  // False (out left empty) for a length that is not a multiple of 4, a
  // character outside the alphabet, padding anywhere but the last two places,
  // or non-zero bits in the final character's unused part.
  static bool decode(std::string_view text, std::vector<unsigned char>& out);
  static bool decode(std::string_view text, std::string& out);

  // Buffer forms for code that hands ownership on: *out is a new
  // NUL-terminated malloc() buffer the caller free()s. They return the length
  // written, or -1 with *out null when the input is refused (or too long for
  // an int).
  static int encode(const unsigned char* in, unsigned int inLength, char** out);
  static int decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

  // Exact sizes, for callers that allocate themselves.
  static size_t encodedLength(size_t length) { return (length + 2) / 3 * 4; }
};

}  // namespace engine
