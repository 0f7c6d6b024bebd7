// The checked formatter for formats from data files:
// - accepted conversions give what printf gives (table)
// - conversions that do not match their arguments, unsupported or dangerous
//   conversions and wrong argument counts are refused with an empty result (table)
// - the result is cut at the limit on a character boundary; %.Ns never splits one
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/util/StringUtil.h"

using Arg = StringUtil::Arg;

namespace {
struct FormatCase {
  const char* format;
  std::vector<Arg> args;
  const char* expected;  // null: refused
};
}  // namespace

TEST(CheckedFormat, AcceptsMatchingConversions) {
  // Args point into their texts, so a std::string argument must outlive the table.
  const std::string fromFile = "从文件来";
  const FormatCase cases[] = {
      {"%d天%d小时", {3, 4}, "3天4小时"},
      {"plain text", {}, "plain text"},
      {"100%%", {}, "100%"},
      {"%05d|%-4d|%+d|% d", {42, 7, 5, 9}, "00042|7   |+5| 9"},
      {"%x %X %o %#x", {255, 255, 8, 255}, "ff FF 10 0xff"},
      {"%u", {-1}, "4294967295"},
      {"%lld", {9007199254740993LL}, "9007199254740993"},
      {"%ld|%hd|%hhd", {5L, 70000, 300}, "5|4464|44"},
      {"%.2f|%e|%g|%5.1f", {3.14159, 1500.0, 0.5, 2.25}, "3.14|1.500000e+03|0.5|  2.2"},
      {"%lf", {1.5f}, "1.500000"},
      {"[%s][%5s][%-5s][%.2s]", {"a", "b", "c", "xyz"}, "[a][    b][c    ][xy]"},
      {"%c%c", {'o', 'k'}, "ok"},
      {"%s", {fromFile}, "从文件来"},
      {"%s", {static_cast<const char*>(nullptr)}, ""},
      {"%d%%", {true}, "1%"},
  };
  for (const FormatCase& c : cases) {
    std::string out = "stale";
    EXPECT_TRUE(StringUtil::formatChecked(out, c.format, c.args)) << c.format;
    EXPECT_EQ(out, c.expected) << c.format;
  }
  EXPECT_EQ(StringUtil::format("%d/%d %s", 1, 2, "ok"), "1/2 ok");
}

TEST(CheckedFormat, RefusesMismatchesAndDangerousConversions) {
  const FormatCase cases[] = {
      {"%s", {42}, nullptr},            // text conversion, integer argument
      {"%d", {"text"}, nullptr},        // integer conversion, text argument
      {"%d", {1.5}, nullptr},           // integer conversion, real argument
      {"%f", {1}, nullptr},             // real conversion, integer argument
      {"%d %d", {1}, nullptr},          // more conversions than arguments
      {"%d", {1, 2}, nullptr},          // more arguments than conversions
      {"none", {1}, nullptr},
      {"%n", {1}, nullptr},             // writes through a pointer
      {"%p", {1}, nullptr},
      {"%*d", {3, 1}, nullptr},         // width from the arguments
      {"%.*f", {2, 1.0}, nullptr},
      {"%1$d", {1}, nullptr},           // positional
      {"%ls", {"a"}, nullptr},          // wide text
      {"%Ld", {1}, nullptr},
      {"%hhf", {1.0}, nullptr},
      {"%#d", {1}, nullptr},
      {"%9999d", {1}, nullptr},         // width beyond three digits
      {"%.1000f", {1.0}, nullptr},
      {"%", {}, nullptr},               // cut short
      {"%l", {1}, nullptr},
      {"%q", {1}, nullptr},
      {"%c", {200}, nullptr},           // not a whole character
      {"%c", {0}, nullptr},
      {"%lc", {65}, nullptr},
  };
  for (const FormatCase& c : cases) {
    std::string out = "stale";
    EXPECT_FALSE(StringUtil::formatChecked(out, c.format, c.args)) << c.format;
    EXPECT_EQ(out, "") << c.format;
  }
  // A NUL inside a format from a file is no conversion either.
  std::string out;
  EXPECT_FALSE(StringUtil::formatChecked(out, std::string("%\0", 2), {1}));
  EXPECT_EQ(StringUtil::format("%s天", 3), "");
}

TEST(CheckedFormat, CutsAtLimitOnCharacterBoundary) {
  std::string longText(300, 'y');
  std::string out;
  ASSERT_TRUE(StringUtil::formatChecked(out, "%s", {longText}));
  EXPECT_EQ(out.size(), StringUtil::kFormatLimit);
  ASSERT_TRUE(StringUtil::formatChecked(out, "%s", {longText}, StringUtil::kNoLimit));
  EXPECT_EQ(out, longText);

  // "天" is 3 bytes: a 10-byte limit keeps three of them.
  ASSERT_TRUE(StringUtil::formatChecked(out, "%s%s%s%s", {"天", "天", "天", "天"}, 10));
  EXPECT_EQ(out, "天天天");
  // A precision counts bytes but never splits a character.
  ASSERT_TRUE(StringUtil::formatChecked(out, "[%.4s]", {"天天"}));
  EXPECT_EQ(out, "[天]");
}
