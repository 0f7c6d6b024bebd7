// Where wrapped labels break their lines. Cases (WrappedText, a table): each
// text wrapped in an area just wide enough for a given part of it; a closing
// mark never starts a line and an opening one never ends one (the character
// before moves down with it), a doubled dash stays whole, Latin words break
// at blanks or next to ideographs, a word longer than the area breaks where
// it must (but still not before a closing mark), and an emoji sequence moves
// down whole with the mark after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/LabelTTF.h"
#include "engine/LineBreaks.h"
#include "engine/Utf8.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

using namespace engine;

namespace {

struct WrapCase {
  const char* name;
  const char* text;
  const char* fits;  // the area is just wide enough for this
  std::vector<std::string> lines;
};

class WrappedText : public ::testing::TestWithParam<WrapCase> {
 protected:
  zr::test::ScopedFileUtils files;
  void SetUp() override {
    FileUtils::getInstance()->setSearchPaths({zr::test::binaryDir() + "/assets/"});
    defaults = FontCache::getInstance()->getGlyphFallbacks();
    FontCache::getInstance()->setGlyphFallbacks({"fonts/fallback/NotoColorEmoji.ttf"});
  }
  void TearDown() override { FontCache::getInstance()->setGlyphFallbacks(defaults); }
  std::vector<std::string> defaults;
};

TEST_P(WrappedText, BreaksWhereTheRulesAllow) {
  const WrapCase& c = GetParam();
  LabelTTF* fits = LabelTTF::create(c.fits, "hanti.ttf", 20);
  ASSERT_TRUE(fits->hasFont());
  const float width = fits->getContentSize().width + 1;
  LabelTTF* label = LabelTTF::create(c.text, "hanti.ttf", 20, Size(width, 0), TextHAlignment::LEFT);
  EXPECT_EQ(label->getLines(), c.lines);
  // Only the blanks at a break are dropped.
  auto inked = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
  };
  std::string joined;
  for (const std::string& line : label->getLines()) joined += line;
  EXPECT_EQ(inked(joined), inked(c.text)) << "wrapping dropped or added text";
  for (size_t i = 1; i < label->getLineCount(); ++i) {
    const std::vector<uint32_t> line = Utf8::decode(label->getLines()[i]);
    ASSERT_FALSE(line.empty());
    EXPECT_TRUE(LineBreaks::mayStartLine(line.front())) << "line " << i << ": " << label->getLines()[i];
  }
}

// U+1F468 U+200D U+1F469 U+200D U+1F467: a family of three, one sequence.
#define FAMILY "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"

INSTANTIATE_TEST_SUITE_P(
    Texts, WrappedText,
    ::testing::Values(
        WrapCase{"CommaTakesThePreviousCharacterDown", "今天天气很好，我们去打怪吧。", "今天天气很好",
                 {"今天天气很", "好，我们去打", "怪吧。"}},
        WrapCase{"TwoClosingMarksInARow", "好吧！？走", "好吧！", {"好", "吧！？", "走"}},
        WrapCase{"ClosingQuoteAndBracket", "他说：“走吧”）。", "他说：“走吧",
                 {"他说：“走", "吧”）。"}},
        WrapCase{"OpeningMarkNeverEndsALine", "我买《三国》", "我买《", {"我买", "《三", "国》"}},
        WrapCase{"AsciiCommaAfterAnIdeograph", "你好,世界", "你好", {"你", "好,", "世界"}},
        WrapCase{"DoubledDashStaysWhole", "好——走", "好—", {"好", "——", "走"}},
        WrapCase{"LatinWordsBreakAtBlanks", "alpha beta gamma", "alpha beta gam", {"alpha beta", "gamma"}},
        WrapCase{"LatinWordBreaksNextToAnIdeograph", "获得gold", "获得gol", {"获得", "gold"}},
        WrapCase{"LongWordBreaksWhereItMust", "aaaaaaaa", "aaaa", {"aaaa", "aaaa"}},
        WrapCase{"LongWordStillKeepsItsComma", "aaaaaa，", "aaaaaa", {"aaaaa", "a，"}},
        WrapCase{"SequenceMovesDownWithItsMark", "好友" FAMILY "，", "好友" FAMILY, {"好友", FAMILY "，"}}),
    [](const auto& info) { return std::string(info.param.name); });

#undef FAMILY

}  // namespace
