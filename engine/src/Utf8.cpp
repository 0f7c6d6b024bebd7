/*
 * Converts between UTF-8 text and code points, and shortens text by code points instead of bytes.
 * Decoding does not fail: a byte that starts no valid sequence becomes U+FFFD. The two shortening
 * functions decode, let EmojiSequences decide how much to keep or drop, and encode the rest again.
 */
#include "engine/Utf8.h"

#include "engine/EmojiSequences.h"

namespace engine {

std::vector<uint32_t> Utf8::decode(const std::string& text) {
  // Smallest value allowed for each number of continuation bytes; anything lower is an overlong
  // form, such as C0 80 for 0.
  static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  std::vector<uint32_t> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size(), i = 0;
  while (i < n) {
    unsigned char c = s[i];
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int extra = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    }
    bool ok = extra > 0 && i + static_cast<size_t>(extra) < n;
    // E4 B8 AD starts with 4, becomes 0x138 and then 0x4E2D.
    for (int k = 1; ok && k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Steps over one byte only, so C3 41 gives U+FFFD and then the letter A.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string Utf8::encode(const std::vector<uint32_t>& codepoints) {
  std::string out;
  for (uint32_t cp : codepoints) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string Utf8::truncate(const std::string& text, size_t count) {
  std::vector<uint32_t> cps = decode(text);
  // Text that is short enough is returned byte for byte; shortened text is encoded again, with
  // U+FFFD in place of bad bytes.
  if (cps.size() <= count) return text;
  cps.resize(EmojiSequences::wholePrefix(cps, count));
  return encode(cps);
}

std::string Utf8::withoutLast(const std::string& text) {
  std::vector<uint32_t> cps = decode(text);
  // The subtraction is unsigned, so it relies on lastLength being at most the size, and 0 for
  // empty text.
  cps.resize(cps.size() - EmojiSequences::lastLength(cps));
  return encode(cps);
}

}  // namespace engine
