// Emoji sequences in labels. Cases: EmojiSequenceSplit (table) where a text's
// characters and sequences begin and end; JoinedEmoji (table) each sequence
// the emoji font joins is drawn as its one glyph, one emoji wide and unlike
// its first emoji, and the same text around it keeps its place;
// UnjoinedEmoji (table) a sequence the font does not join draws as its first
// emoji alone; EmojiFonts.ShaperWithoutAnswerJoinsNothing;
// EmojiFonts.WrapKeepsSequencesWhole; EmojiFonts.ChatLineShot
// (the picture goes to the test's folder: ZR_KEEP_TEST_DIRS=1 keeps it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EmojiSequences.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SequenceShaper.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Texture2D.h"
#include "engine/TrueTypeFont.h"
#include "engine/Utf8.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

using namespace engine;

namespace {

constexpr const char* kEmojiFont = "fonts/fallback/NotoColorEmoji.ttf";
constexpr const char* kSymbols = "fonts/fallback/DejaVuSans.ttf";

// Sequences by their code points.
const std::vector<uint32_t> kFamily{0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467};
const std::vector<uint32_t> kThumbTone{0x1F44D, 0x1F3FD};
const std::vector<uint32_t> kFlagCn{0x1F1E8, 0x1F1F3};
const std::vector<uint32_t> kKeycap{'1', 0xFE0F, 0x20E3};
const std::vector<uint32_t> kRunnerWoman{0x1F3C3, 0x1F3FD, 0x200D, 0x2640, 0xFE0F};
const std::vector<uint32_t> kEngland{0x1F3F4, 0xE0067, 0xE0062, 0xE0065, 0xE006E, 0xE0067, 0xE007F};
const std::vector<uint32_t> kRainbowFlag{0x1F3F3, 0xFE0F, 0x200D, 0x1F308};
const std::vector<uint32_t> kHeart{0x2764, 0xFE0F};

std::vector<uint32_t> join(std::initializer_list<std::vector<uint32_t>> parts) {
  std::vector<uint32_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct SplitCase {
  const char* name;
  std::vector<uint32_t> text;
  std::vector<size_t> lengths;  // of each character or sequence in turn
};

class EmojiSequenceSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(EmojiSequenceSplit, FindsEachSequenceWhole) {
  const SplitCase& c = GetParam();
  std::vector<size_t> got;
  for (size_t i = 0; i < c.text.size();) {
    const size_t n = EmojiSequences::length(c.text, i);
    ASSERT_GE(n, 1u);
    ASSERT_LE(i + n, c.text.size());
    got.push_back(n);
    i += n;
  }
  EXPECT_EQ(got, c.lengths);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EmojiSequenceSplit,
    ::testing::Values(
        SplitCase{"PlainTextAndLoneEmoji", {'a', 0x1F600, 0x6218, 'b'}, {1, 1, 1, 1}},
        SplitCase{"Family", join({{'a'}, kFamily, {'b'}}), {1, 5, 1}},
        SplitCase{"SkinTone", kThumbTone, {2}},
        SplitCase{"LoneSkinTone", {0x1F3FD, 'a'}, {1, 1}},
        SplitCase{"Flag", kFlagCn, {2}},
        SplitCase{"ThreeIndicatorsAreAFlagAndOne", {0x1F1E8, 0x1F1F3, 0x1F1FA}, {2, 1}},
        SplitCase{"Keycap", join({kKeycap, {'2'}}), {3, 1}},
        SplitCase{"DigitWithSelectorOnlyIsText", {'1', 0xFE0F, '2'}, {1, 1, 1}},
        SplitCase{"ToneJoinedAndSelector", kRunnerWoman, {5}},
        SplitCase{"TagFlag", kEngland, {7}},
        SplitCase{"TagsWithoutCancelAreLeftOut", {0x1F3F4, 0xE0067, 0xE0062, 'a'}, {1, 1, 1, 1}},
        SplitCase{"EmojiSelector", join({kHeart, {'x'}}), {2, 1}},
        SplitCase{"TextSelectorIsLeftOut", {0x263A, 0xFE0E}, {1, 1}},
        SplitCase{"JoinerBeforeALetter", {0x1F600, 0x200D, 'a'}, {1, 1, 1}},
        SplitCase{"JoinerAtTheEnd", {0x1F600, 0x200D}, {1, 1}},
        SplitCase{"JoinedIdeographsStayApart", {0x597D, 0x200D, 0x597D}, {1, 1, 1}},
        SplitCase{"TwoSequencesSideBySide", join({kFamily, kFlagCn, kThumbTone}), {5, 2, 2}},
        // Ten faces joined: eight in one sequence, its joiner alone, then two.
        SplitCase{"LongChainIsCut",
                  join({{0x1F600}, {0x200D, 0x1F600}, {0x200D, 0x1F600}, {0x200D, 0x1F600}, {0x200D, 0x1F600},
                        {0x200D, 0x1F600}, {0x200D, 0x1F600}, {0x200D, 0x1F600}, {0x200D, 0x1F600},
                        {0x200D, 0x1F600}}),
                  {15, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

class EmojiFonts : public ::testing::Test {
 protected:
  zr::test::ScopedFileUtils files;
  void SetUp() override {
    FileUtils::getInstance()->setSearchPaths({zr::test::binaryDir() + "/assets/"});
    FileUtils::getInstance()->setWritablePath(zr::test::workDir() + "/");
    defaults = FontCache::getInstance()->getGlyphFallbacks();
    FontCache::getInstance()->setGlyphFallbacks({kEmojiFont, kSymbols});
  }
  void TearDown() override { FontCache::getInstance()->setGlyphFallbacks(defaults); }
  static LabelTTF* label(const std::vector<uint32_t>& text) {
    return LabelTTF::create(Utf8::encode(text), "hanti.ttf", 32);
  }
  // The label's own picture, RGBA rows.
  static std::vector<uint8_t> pixels(LabelTTF* l) {
    RenderTexture* rt = RenderTexture::create(static_cast<int>(l->getContentSize().width),
                                              static_cast<int>(l->getContentSize().height));
    l->setAnchorPoint(Vec2(0, 0));
    l->setPosition(Vec2(0, 0));
    rt->begin();
    l->visit();
    rt->end();
    return rt->getRenderer()->pixels();
  }
  std::vector<std::string> defaults;
};

struct SequenceCase {
  const char* name;
  std::vector<uint32_t> sequence;
};

class JoinedEmoji : public EmojiFonts, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(JoinedEmoji, DrawsAsTheFontsOneGlyph) {
  const std::vector<uint32_t>& seq = GetParam().sequence;
  TrueTypeFont* emoji = FontCache::getInstance()->fontForName(kEmojiFont);
  ASSERT_NE(emoji, nullptr);
  EXPECT_NE(emoji->joinedGlyph(seq), 0u) << "the emoji font has a picture for the whole";

  LabelTTF* whole = label(seq);
  LabelTTF* first = label({seq.front()});
  LabelTTF* lone = label({0x1F600});
  ASSERT_TRUE(whole->hasFont());
  EXPECT_EQ(whole->getLineCount(), 1u);
  const float one = lone->getContentSize().width;
  EXPECT_NEAR(whole->getContentSize().width, one, one / 4) << "one emoji wide, not its parts side by side";
  EXPECT_NE(pixels(whole), pixels(first)) << "its own picture, not its first emoji's";

  // Text around it: the letters after it start one emoji further on.
  LabelTTF* around = label(join({{'a'}, seq, {'b'}}));
  LabelTTF* plain = label({'a', 0x1F600, 'b'});
  EXPECT_EQ(around->getContentSize().width - whole->getContentSize().width,
            plain->getContentSize().width - lone->getContentSize().width);
}

INSTANTIATE_TEST_SUITE_P(Sequences, JoinedEmoji,
                         ::testing::Values(SequenceCase{"Family", kFamily}, SequenceCase{"SkinTone", kThumbTone},
                                           SequenceCase{"Flag", kFlagCn}, SequenceCase{"Keycap", kKeycap},
                                           SequenceCase{"RunnerWomanWithTone", kRunnerWoman},
                                           SequenceCase{"TagFlag", kEngland},
                                           SequenceCase{"RainbowFlag", kRainbowFlag},
                                           // the font's flag for indicators of no country
                                           SequenceCase{"IndicatorsOfNoCountry", {0x1F1FF, 0x1F1FF}}),
                         [](const auto& info) { return std::string(info.param.name); });

class UnjoinedEmoji : public EmojiFonts, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(UnjoinedEmoji, DrawsAsItsFirstEmojiAlone) {
  const std::vector<uint32_t>& seq = GetParam().sequence;
  LabelTTF* whole = label(seq);
  LabelTTF* first = label({seq.front()});
  EXPECT_EQ(whole->getContentSize().width, first->getContentSize().width);
  EXPECT_EQ(pixels(whole), pixels(first));
  EXPECT_EQ(whole->getString(), Utf8::encode(seq)) << "the text itself is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UnjoinedEmoji,
    ::testing::Values(SequenceCase{"DragonJoinedToACat", {0x1F409, 0x200D, 0x1F408}},
                      SequenceCase{"FamilyWithADragon", {0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F409}},
                      SequenceCase{"FaceJoinedToItself", {0x1F600, 0x200D, 0x1F600}},
                      SequenceCase{"ToneOnAFaceThatTakesNone", {0x1F409, 0x1F3FB}}),
    [](const auto& info) { return std::string(info.param.name); });

// A font file that cannot be read, or a run longer than any sequence, joins
// nothing: the label then draws the first emoji, never a crash.
TEST_F(EmojiFonts, ShaperWithoutAnswerJoinsNothing) {
  SequenceShaper missing(zr::test::workDir() + "/no-such-font.ttf");
  EXPECT_EQ(missing.joinedGlyph(kFamily), 0u);
  EXPECT_EQ(missing.joinedGlyph(kFamily), 0u) << "asked again";
  TrueTypeFont* emoji = FontCache::getInstance()->fontForName(kEmojiFont);
  ASSERT_NE(emoji, nullptr);
  std::vector<uint32_t> longRun;
  for (int i = 0; i < 20; ++i) longRun.insert(longRun.end(), {0x1F600, 0x200D});
  EXPECT_EQ(emoji->joinedGlyph(longRun), 0u);
  EXPECT_EQ(emoji->joinedGlyph({}), 0u);
}

TEST_F(EmojiFonts, WrapKeepsSequencesWhole) {
  // Six families in a row, wrapped at two and a half emoji: each line holds
  // whole families only.
  const std::vector<uint32_t> text = join({kFamily, kFamily, kFamily, kFamily, kFamily, kFamily});
  const float one = label(kFamily)->getContentSize().width;
  LabelTTF* l = LabelTTF::create(Utf8::encode(text), "hanti.ttf", 32, Size(one * 2.5f, 0), TextHAlignment::LEFT);
  ASSERT_EQ(l->getLineCount(), 3u);
  for (const std::string& line : l->getLines()) {
    EXPECT_EQ(line, Utf8::encode(join({kFamily, kFamily})));
  }
}

TEST_F(EmojiFonts, ChatLineShot) {
  // "好友" with a family, a flag, a thumb with a skin tone, a keycap and a
  // sequence the font does not join, as a chat line would carry them.
  const std::vector<uint32_t> text =
      join({Utf8::decode("好友"), kFamily, kFlagCn, kThumbTone, kKeycap, {0x1F409, 0x200D, 0x1F408}, {'o', 'k'}});
  LabelTTF* l = label(text);
  Scene* scene = Scene::create();
  const int w = static_cast<int>(l->getContentSize().width) + 20, h = 60;
  scene->addChild(LayerColor::create(Color4B(20, 24, 36, 255), w, h));
  l->setAnchorPoint(Vec2(0, 0.5f));
  l->setPosition(Vec2(10, h / 2.0f));
  scene->addChild(l);
  RenderTexture* rt = RenderTexture::create(w, h);
  rt->begin();
  scene->visit();
  rt->end();
  EXPECT_TRUE(rt->saveToFile(zr::test::workDir() + "/emoji_sequences.png", false));
  const float one = label({0x1F600})->getContentSize().width;
  const float words = label(join({Utf8::decode("好友"), {'o', 'k'}}))->getContentSize().width;
  EXPECT_NEAR(l->getContentSize().width, words + 5 * one, one) << "five pictures between the words";
}

}  // namespace
