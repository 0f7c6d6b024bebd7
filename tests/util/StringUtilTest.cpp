// String helpers:
// - stringWithFormat cuts at 127 bytes, never inside a UTF-8 character
// - trim removes spaces only; replace over a table of sources and patterns
// - the three splits over tables of texts (empty pieces, line ends, numbers)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/util/StringUtil.h"

TEST(StringUtil, FormatCutsToBufferAtCharacterBoundary) {
  std::string ascii(200, 'x');
  EXPECT_EQ(StringUtil::stringWithFormat("%s", ascii.c_str()), std::string(127, 'x'));
  EXPECT_EQ(StringUtil::stringWithFormat("%d-%s", 42, "ok"), "42-ok");

  // 3-byte characters: 127 is not a multiple of 3, so the cut backs off to 126.
  std::string cjk;
  for (int i = 0; i < 60; ++i) cjk += "火";
  std::string cut = StringUtil::stringWithFormat("%s", cjk.c_str());
  EXPECT_EQ(cut.size(), 126u);
  EXPECT_EQ(cut, cjk.substr(0, 126));
  // A 4-byte character straddling the limit is dropped whole.
  std::string emoji = std::string(125, 'a') + "\xF0\x9F\x98\x80";
  EXPECT_EQ(StringUtil::stringWithFormat("%s", emoji.c_str()), std::string(125, 'a'));
  EXPECT_EQ(StringUtil::stringWithFormat(nullptr), "");
}

TEST(StringUtil, StringByIntAndTrim) {
  EXPECT_EQ(StringUtil::stringByInt(-2147483647 - 1), "-2147483648");
  struct {
    std::string in, out;
  } cases[] = {{"  a b  ", "a b"}, {"", ""}, {"    ", ""}, {"\ta\t", "\ta\t"}, {" x", "x"}, {"x ", "x"}};
  for (auto& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(StringUtil::trim(text), c.out) << "[" << c.in << "]";
    EXPECT_EQ(text, c.out) << "in place";
  }
}

TEST(StringUtil, Replace) {
  struct {
    const char *source, *pattern, *replacement, *expected;
  } cases[] = {
      {"a-b-c", "-", "+", "a+b+c"},   {"aaa", "aa", "X", "Xa"},  // non-overlapping, left to right
      {"", "a", "b", ""},             {"abc", "", "X", "abc"},   // empty pattern changes nothing
      {"abc", "abc", "", ""},         {"xyz", "q", "r", "xyz"},
      {"{0}天{0}", "{0}", "3", "3天3"}, {"ab", "b", "bb", "abb"},  // replacement not re-scanned
  };
  for (auto& c : cases) {
    EXPECT_EQ(StringUtil::replace(c.source, c.pattern, c.replacement), c.expected) << c.source << " / " << c.pattern;
  }
}

TEST(StringUtil, SplitByString) {
  using V = std::vector<std::string>;
  struct {
    const char *text, *separator;
    V pieces;
  } cases[] = {
      {"a,,b,", ",", V{"a", "", "b", ""}},
      {"", ",", V{""}},
      {"abc", ",", V{"abc"}},
      {"1;;2", ";;", V{"1", "2"}},
      {";;;", ";;", V{"", ";"}},
      {"a,b", "", V{"a,b"}},
  };
  for (auto& c : cases) {
    EXPECT_EQ(StringUtil::getStrArrayFromStrSeparatedByStr(c.text, c.separator), c.pieces) << c.text;
  }
}

TEST(StringUtil, SplitEndLines) {
  using V = std::vector<std::string>;
  struct {
    std::string text;
    V lines;
  } cases[] = {
      {"a\nb\n", V{"a", "b", ""}},
      // One carriage return anywhere switches to CRLF: the lone LF stays inside.
      {"a\r\nb\nc", V{"a", "b\nc"}},
      {"a\rb", V{"a\rb"}},
      {"", V{""}},
  };
  for (auto& c : cases) EXPECT_EQ(StringUtil::getStrArrayFromStrSeparatedEndLine(c.text), c.lines);
}

TEST(StringUtil, SplitIntegers) {
  using V = std::vector<int>;
  struct {
    const char* text;
    char separator;
    V numbers;
  } cases[] = {
      {"3;-1; 7", ';', V{3, -1, 7}},
      {"", ';', V{}},
      {"1;2;x;4", ';', V{1, 2}},        // stops at the first non-number
      {"1;;2", ';', V{1}},              // an empty piece is not a number
      {"10,20", ';', V{10}},            // a foreign separator stops it too
      {"5;", ';', V{5}},
      {"1.2.10", '.', V{1, 2, 10}},
      {"99999999999;1", ';', V{}},      // out of range is not a number
      {"2147483647;-2147483648;2147483648", ';', V{2147483647, -2147483647 - 1}},  // int's own bounds
      {" +4; \t-0;-", ';', V{4, 0}},   // blanks and signs before a number, a lone sign is none
      {"7 ;8", ';', V{7}},              // the separator must follow the number
  };
  for (auto& c : cases) EXPECT_EQ(StringUtil::getIntArrayFromStrSeparatedByChar(c.text, c.separator), c.numbers) << c.text;
}
