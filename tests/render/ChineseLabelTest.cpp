// The game's font names and Chinese text: every TrueType name the game uses
// opens a font with glyphs of its own for the game's Chinese texts (not the
// font's "missing" box, which is the same picture for every character), and a
// Chinese label drawn through a render texture has ink where its text is. The
// picture goes to the test's folder (ZR_KEEP_TEST_DIRS=1 keeps it). A font
// without Chinese glyphs says so in the log, once per code point.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SoftwareRenderer.h"
#include "engine/TrueTypeFont.h"
#include "engine/Utf8.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

using namespace engine;

namespace {

// Words of the game's own screens: battle, confirm, cancel, gold, friends.
constexpr const char* kChinese = "战斗确定取消金币好友";

class GameFonts : public ::testing::TestWithParam<const char*> {
 protected:
  zr::test::ScopedFileUtils files;  // search and writable paths put back afterwards
  void SetUp() override {
    FileUtils::getInstance()->setSearchPaths({zr::test::binaryDir() + "/assets/"});
    FileUtils::getInstance()->setWritablePath(zr::test::workDir() + "/");
  }
};

TEST_P(GameFonts, DrawChineseWithGlyphsOfTheirOwn) {
  TrueTypeFont* font = FontCache::getInstance()->fontForName(GetParam());
  ASSERT_NE(font, nullptr) << GetParam() << " is not among the built assets";
  std::vector<std::vector<uint8_t>> seen;
  for (uint32_t cp : Utf8::decode(kChinese)) {
    EXPECT_TRUE(font->hasGlyph(cp)) << GetParam() << " lacks U+" << std::hex << cp;
    GlyphBitmap glyph;
    ASSERT_TRUE(font->renderGlyph(cp, 24, 0, glyph));
    EXPECT_GT(glyph.width * glyph.rows, 0);
    // A box would repeat: ten characters, ten different pictures.
    for (const auto& other : seen) EXPECT_NE(other, glyph.coverage) << "U+" << std::hex << cp;
    seen.push_back(glyph.coverage);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryName, GameFonts, ::testing::Values("hanti.ttf", "Arial Black.ttf", "comic sans ms.ttf"));

TEST_F(GameFonts, ChineseLabelRendersItsText) {
  constexpr int kWidth = 240, kHeight = 64;
  const Color4B background(20, 24, 36, 255);
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(background, kWidth, kHeight));
  LabelTTF* label = LabelTTF::create(kChinese, "hanti.ttf", 22);
  ASSERT_TRUE(label->hasFont());
  label->setPosition(Vec2(kWidth / 2.0f, kHeight / 2.0f));
  scene->addChild(label);
  RenderTexture* texture = RenderTexture::create(kWidth, kHeight);
  ASSERT_NE(texture, nullptr);
  texture->begin();
  scene->visit();
  texture->end();
  ASSERT_TRUE(texture->saveToFile(zr::test::workDir() + "/chinese_label.png", false));

  // Ink in every tenth of the label's width: each character drew.
  Size size = label->getContentSize();
  ASSERT_GT(size.width, 10 * 18) << "ten ideographs at 22 pixels";
  const int left = static_cast<int>(kWidth / 2.0f - size.width / 2);
  const int cell = static_cast<int>(size.width / 10);
  for (int c = 0; c < 10; ++c) {
    int ink = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = left + c * cell; x < left + (c + 1) * cell; ++x) {
        if (texture->getRenderer()->pixelAt(x, y).r > 160) ++ink;
      }
    }
    EXPECT_GT(ink, 15) << "character " << c << " left no ink";
  }
}

TEST_F(GameFonts, AFontWithoutChineseTellsOfItsBoxesOnce) {
  // DejaVu Sans (fonts-dejavu-core) has Latin but no ideographs.
  const std::string latin = zr::test::workDir() + "/latin.ttf";
  std::error_code ec;
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", latin, ec);
  ASSERT_FALSE(ec) << "fonts-dejavu-core is installed by scripts/install-deps";
  testing::internal::CaptureStderr();
  LabelTTF* first = LabelTTF::create("OK 战斗", latin, 20);
  LabelTTF* again = LabelTTF::create("战斗 OK", latin, 20);
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(first->hasFont());
  ASSERT_TRUE(again->hasFont());
  for (const char* cp : {"U+6218", "U+6597"}) {
    size_t at = log.find(cp);
    ASSERT_NE(at, std::string::npos) << cp << " not told in:\n" << log;
    EXPECT_EQ(log.find(cp, at + 1), std::string::npos) << cp << " told twice:\n" << log;
  }
  EXPECT_NE(log.find("has no glyph"), std::string::npos);
  EXPECT_EQ(log.find("U+004F"), std::string::npos) << "O has a glyph";
}

}  // namespace
