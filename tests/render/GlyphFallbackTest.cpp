// Characters the game's font lacks: each code point is drawn by the label's
// own font when it has it, else by the first glyph fallback that has it (the
// colour emoji font before DejaVu's symbols), else by the label's font (its
// box). Colour emoji come as coloured pictures at about the text's size; a
// label draws them in their own colours, not the fill colour, and joiners and
// presentation selectors draw nothing; without fallbacks the same text draws
// boxes; a stroked label's outline rings its emoji too. The picture goes to the test's folder (ZR_KEEP_TEST_DIRS=1 keeps it).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SoftwareRenderer.h"
#include "engine/TrueTypeFont.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

using namespace engine;

namespace {

constexpr const char* kEmoji = "fonts/fallback/NotoColorEmoji.ttf";
constexpr const char* kSymbols = "fonts/fallback/DejaVuSans.ttf";

class GlyphFallback : public ::testing::Test {
 protected:
  zr::test::ScopedFileUtils files;  // search and writable paths put back afterwards
  void SetUp() override {
    FileUtils::getInstance()->setSearchPaths({zr::test::binaryDir() + "/assets/"});
    FileUtils::getInstance()->setWritablePath(zr::test::workDir() + "/");
    defaults = FontCache::getInstance()->getGlyphFallbacks();
    FontCache::getInstance()->setGlyphFallbacks({kEmoji, kSymbols});
  }
  void TearDown() override { FontCache::getInstance()->setGlyphFallbacks(defaults); }
  TrueTypeFont* game() { return FontCache::getInstance()->fontForName("hanti.ttf"); }
  std::vector<std::string> defaults;
};

struct GlyphCase {
  uint32_t codepoint;
  const char* expected;  // the font that must draw it; null: the game's own font
};

class GlyphSource : public GlyphFallback, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(GlyphSource, ComesFromTheFirstFontThatHasIt) {
  const GlyphCase& c = GetParam();
  TrueTypeFont* own = game();
  ASSERT_NE(own, nullptr);
  TrueTypeFont* expected = c.expected ? FontCache::getInstance()->fontForName(c.expected) : own;
  ASSERT_NE(expected, nullptr) << c.expected << " is not among the built assets";
  TrueTypeFont* got = FontCache::getInstance()->fontForGlyph(own, c.codepoint);
  ASSERT_NE(got, nullptr);
  // Fonts opened under two names are two objects: compare what they hold.
  EXPECT_EQ(got == own, expected == own) << std::hex << c.codepoint;
  EXPECT_EQ(got->isColor(), expected->isColor()) << std::hex << c.codepoint;
  if (c.expected) {
    EXPECT_TRUE(got->hasGlyph(c.codepoint)) << std::hex << c.codepoint;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, GlyphSource,
    ::testing::Values(GlyphCase{0x6218, nullptr},    // 战: the game's font has it
                      GlyphCase{0x1F600, kEmoji},    // grinning face: emoji before DejaVu, which has it too
                      GlyphCase{0x1F409, kEmoji},    // dragon: only the emoji font
                      GlyphCase{0x2690, kSymbols},   // white flag: DejaVu only
                      GlyphCase{0x20000, nullptr}));  // an ideograph none of them has: the game font's box

TEST_F(GlyphFallback, ColourEmojiIsAPictureAtTheTextsSize) {
  TrueTypeFont* emoji = FontCache::getInstance()->fontForGlyph(game(), 0x1F600);
  ASSERT_NE(emoji, game());
  for (int size : {12, 24, 40}) {
    GlyphBitmap g;
    ASSERT_TRUE(emoji->renderGlyph(0x1F600, size, 0, g)) << size;
    ASSERT_EQ(g.rgba.size(), static_cast<size_t>(g.width) * g.rows * 4) << size;
    EXPECT_GE(g.width, size * 8 / 10) << size;
    EXPECT_LE(g.width, size * 3 / 2) << size;
    EXPECT_LE(g.rows, size * 3 / 2) << size;
    EXPECT_GT(g.top, size / 2) << "stands on the baseline";
    const int adv = emoji->advance(0x1F600, size);
    EXPECT_GE(adv, g.width) << size;
    EXPECT_LE(adv, size * 3 / 2) << size;
    // A yellow face: most opaque pixels are far more red than blue.
    int opaque = 0, yellow = 0;
    for (size_t i = 0; i < g.coverage.size(); ++i) {
      EXPECT_EQ(g.coverage[i], g.rgba[i * 4 + 3]);
      if (g.rgba[i * 4 + 3] < 200) continue;
      ++opaque;
      if (g.rgba[i * 4] > 180 && g.rgba[i * 4 + 2] < 120) ++yellow;
    }
    EXPECT_GT(opaque, size * size / 4) << size;
    EXPECT_GT(yellow, opaque / 2) << size;
  }
}

// The label drawn in white on a dark ground; the pixel counts of the window
// part from x0 to x1 that are coloured (saturated) and that are bright.
struct Drawn {
  int coloured = 0, bright = 0, black = 0;
};

class EmojiLabel : public GlyphFallback {
 protected:
  static constexpr int kWidth = 320, kHeight = 60;
  RenderTexture* draw(LabelTTF* label, const std::string& picture) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 24, 36, 255), kWidth, kHeight));
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(Vec2(10, kHeight / 2.0f));
    scene->addChild(label);
    RenderTexture* texture = RenderTexture::create(kWidth, kHeight);
    texture->begin();
    scene->visit();
    texture->end();
    EXPECT_TRUE(texture->saveToFile(zr::test::workDir() + "/" + picture, false));
    return texture;
  }
  static Drawn count(RenderTexture* texture, int x0, int x1) {
    Drawn d;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = x0; x < x1; ++x) {
        Color4B p = texture->getRenderer()->pixelAt(x, y);
        const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
        if (hi - lo > 90) ++d.coloured;
        if (lo > 200) ++d.bright;
        if (p.r + p.g + p.b < 15) ++d.black;
      }
    }
    return d;
  }
};

TEST_F(EmojiLabel, ChatLineDrawsItsEmojiInColourAndWithoutBoxes) {
  // "好友" then a grinning face, a heart with its emoji selector, and "ok".
  const std::string text = "好友\xF0\x9F\x98\x80\xE2\x9D\xA4\xEF\xB8\x8Fok";
  LabelTTF* label = LabelTTF::create(text, "hanti.ttf", 24);
  ASSERT_TRUE(label->hasFont());
  LabelTTF* plain = LabelTTF::create("好友", "hanti.ttf", 24);
  LabelTTF* withoutSelector = LabelTTF::create("好友\xF0\x9F\x98\x80\xE2\x9D\xA4ok", "hanti.ttf", 24);
  EXPECT_EQ(label->getContentSize().width, withoutSelector->getContentSize().width)
      << "the selector takes no room";
  RenderTexture* shot = draw(label, "emoji_label.png");
  const int emojiFrom = 10 + static_cast<int>(plain->getContentSize().width);
  const Drawn emoji = count(shot, emojiFrom, emojiFrom + 2 * 24);
  const Drawn words = count(shot, 10, emojiFrom - 1);
  EXPECT_GT(emoji.coloured, 24 * 24 / 2) << "two emoji in their colours";
  EXPECT_GT(words.bright, 20) << "the text around them in its white fill";
  EXPECT_EQ(words.coloured, 0);

  // Without fallbacks the emoji are boxes in the fill colour.
  FontCache::getInstance()->setGlyphFallbacks({});
  LabelTTF* boxes = LabelTTF::create(text, "hanti.ttf", 24);
  RenderTexture* boxed = draw(boxes, "emoji_label_boxes.png");
  EXPECT_EQ(count(boxed, emojiFrom, emojiFrom + 2 * 24).coloured, 0);
}

TEST_F(EmojiLabel, StrokedLabelOutlinesItsEmoji) {
  LabelTTF* label = LabelTTF::create("\xF0\x9F\x98\x80", "hanti.ttf", 24);
  label->enableStroke(Color3B(0, 0, 0), 2);
  LabelTTF* bare = LabelTTF::create("\xF0\x9F\x98\x80", "hanti.ttf", 24);
  EXPECT_EQ(label->getContentSize().width, bare->getContentSize().width + 4) << "the stroke's margin";
  const int right = 10 + static_cast<int>(label->getContentSize().width) + 2;
  const Drawn stroked = count(draw(label, "emoji_stroked.png"), 0, right);
  const Drawn plain = count(draw(bare, "emoji_bare.png"), 0, right);
  EXPECT_GT(stroked.coloured, 24 * 24 / 4) << "the picture is drawn over its outline";
  EXPECT_GT(stroked.black, plain.black + 2 * 24) << "a black ring around it";
}

}  // namespace
