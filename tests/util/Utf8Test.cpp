// UTF-8 handling:
// - isUtf8 by lead byte and continuation count over a table of byte strings
// - truncateUtf8 never leaves part of a character
#include <gtest/gtest.h>

#include <string>

#include "app/util/Encode.h"
#include "app/util/StringUtil.h"

TEST(Utf8, IsUtf8) {
  struct {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ascii", true},
      {"中文", true},
      {"\xF0\x9F\x98\x80", true},       // four bytes
      {"\xE4\xB8", false},              // three-byte sequence cut short
      {"\xC3", false},
      {"\x80", false},                  // a continuation cannot lead
      {"\xBF", false},
      {"\xF5\x80\x80\x80", false},      // lead above 0xF4
      {"\xFF", false},
      {"\xC3\x28", false},              // continuation out of range
      {"\xE4\xB8\xAD\xE4", false},
      {"\xC0\x80", true},               // over-long forms pass the lead-byte check
      {"\xED\xA0\x80", true},           // so do surrogates
      {std::string("a\0b", 3), true},
  };
  for (auto& c : cases) {
    EXPECT_EQ(encode::isUtf8(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                             static_cast<unsigned>(c.bytes.size())),
              c.valid)
        << testing::PrintToString(c.bytes);
  }
  EXPECT_TRUE(encode::isUtf8(nullptr, 0));
  EXPECT_FALSE(encode::isUtf8(nullptr, 3));
  // The length bounds the check: a cut inside a character is caught.
  const unsigned char zhong[] = {0xE4, 0xB8, 0xAD};
  EXPECT_FALSE(encode::isUtf8(zhong, 2));
}

TEST(Utf8, TruncateNeverSplitsACharacter) {
  struct {
    std::string text;
    size_t limit;
    std::string expected;
  } cases[] = {
      {"abcdef", 3, "abc"},
      {"abc", 10, "abc"},
      {"中文", 5, "中"},
      {"中文", 3, "中"},
      {"中文", 2, ""},
      {"a\xF0\x9F\x98\x80", 4, "a"},
      {"a\xF0\x9F\x98\x80", 5, "a\xF0\x9F\x98\x80"},
      {"\xC3\xA9\xC3\xA9", 3, "\xC3\xA9"},
      {"abc", 0, ""},
      // Bytes that are not UTF-8 are cut where asked (no character to protect).
      {"\x80\x80\x80\x80\x80", 2, "\x80\x80"},
  };
  for (auto& c : cases) {
    std::string t = c.text;
    StringUtil::truncateUtf8(t, c.limit);
    EXPECT_EQ(t, c.expected) << testing::PrintToString(c.text) << " at " << c.limit;
  }
}
