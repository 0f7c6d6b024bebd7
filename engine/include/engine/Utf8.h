// Utf8: decoding and encoding of UTF-8 text for the labels and text inputs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Utf8 {
 public:
  // Malformed bytes decode to U+FFFD, one per bad byte.
  static std::vector<uint32_t> decode(const std::string& text);
  static std::string encode(const std::vector<uint32_t>& codepoints);
  static size_t length(const std::string& text) { return decode(text).size(); }
  // The first count characters (code points), less a part of an emoji
  // sequence the cut would split.
  static std::string truncate(const std::string& text, size_t count);
  // The text without its last character or whole emoji sequence.
  static std::string withoutLast(const std::string& text);
};

}  // namespace engine
