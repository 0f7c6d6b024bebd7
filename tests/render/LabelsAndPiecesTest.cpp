// Labels and drawn pieces: TTF text wraps at its area's width (after the last
// blank, anywhere between ideographs), keeps explicit line breaks, aligns in
// its area and measures the same every time; without a font it falls back to
// fixed metrics; stroke widens an auto-sized label; bitmap-font labels lay out
// from their .fnt with kerning and wrapping; nine-slice corners keep their
// size; a loading bar draws its percent; a grey button shows its disabled
// picture; window pixels map to design points by the resolution policy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BMFontConfiguration.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Renderer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

using namespace engine;

namespace {

struct Collect : Renderer {
  void drawQuad(const Quad& q) override {
    ++m_quadCount;
    quads.push_back(q);
  }
  std::vector<Quad> quads;
};

void writePng(const std::string& path, int w, int h) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 255);
  Image image;
  image.initWithRawData(px.data(), w, h);
  ASSERT_TRUE(image.saveToFile(path));
}

class Pieces : public ::testing::Test {
 protected:
  zr::test::ScopedFileUtils files;  // search and writable paths put back afterwards
  void SetUp() override {
    folder = zr::test::workDir() + "/";
    FileUtils::getInstance()->setSearchPaths({folder, zr::test::binaryDir() + "/assets/"});
    FontCache::getInstance()->setFallbackFont("fonts/hanti.ttf");
  }
  std::string folder;
};

TEST_F(Pieces, TtfWrapsAtTheAreaAndKeepsBreaks) {
  LabelTTF* one = LabelTTF::create("alpha beta gamma", "hanti.ttf", 20);
  ASSERT_TRUE(one->hasFont());
  EXPECT_EQ(one->getLineCount(), 1u);
  float lineHeight = one->getContentSize().height;
  float width = one->getContentSize().width;

  LabelTTF* wrapped = LabelTTF::create("alpha beta gamma", "hanti.ttf", 20, Size(width * 0.6f, 0),
                                       TextHAlignment::CENTER);
  EXPECT_EQ(wrapped->getLines(), (std::vector<std::string>{"alpha beta", "gamma"}));
  EXPECT_FLOAT_EQ(wrapped->getContentSize().height, 2 * lineHeight);
  EXPECT_FLOAT_EQ(wrapped->getContentSize().width, static_cast<int>(width * 0.6f));

  LabelTTF* breaks = LabelTTF::create("a\nb\n\nc", "hanti.ttf", 20);
  EXPECT_EQ(breaks->getLineCount(), 4u);

  // Ideographs break between any two.
  LabelTTF* han = LabelTTF::create("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD", "hanti.ttf", 20, Size(25, 0),
                                   TextHAlignment::LEFT);
  EXPECT_GE(han->getLineCount(), 2u);

  // A long word without blanks breaks where it must rather than overflow.
  LabelTTF* word = LabelTTF::create("abcdefghijklmnop", "hanti.ttf", 20, Size(40, 0), TextHAlignment::LEFT);
  EXPECT_GE(word->getLineCount(), 3u);
}

TEST_F(Pieces, TtfMetricsAreStableAndStrokeWidens) {
  LabelTTF* a = LabelTTF::create("Level 12", "Arial Black.ttf", 24);
  LabelTTF* b = LabelTTF::create("Level 12", "Arial Black.ttf", 24);
  EXPECT_EQ(a->getContentSize(), b->getContentSize());
  Size plain = a->getContentSize();
  a->enableStroke(Color3B::BLACK, 3);
  EXPECT_EQ(a->getContentSize(), Size(plain.width + 6, plain.height + 6));
  a->setString("");
  EXPECT_EQ(a->getTexture(), nullptr);

  // No font at all: fixed metrics, nothing drawn, no crash.
  FontCache::getInstance()->setFallbackFont("");
  LabelTTF* none = LabelTTF::create("abcd", "no-such-font.ttf", 20);
  FontCache::getInstance()->setFallbackFont("fonts/hanti.ttf");
  EXPECT_FALSE(none->hasFont());
  EXPECT_EQ(none->getContentSize(), Size(40, 24));
}

TEST_F(Pieces, BitmapFontLaysOutWithKerningAndWrapping) {
  writePng(folder + "digits.png", 64, 16);
  const std::string fnt =
      "info face=\"t\" size=16\ncommon lineHeight=16 base=12 scaleW=64 scaleH=16 pages=1\n"
      "page id=0 file=\"digits.png\"\nchars count=3\n"
      "char id=49 x=0 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=10 page=0\n"
      "char id=50 x=8 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0\n"
      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
      "kerning first=49 second=50 amount=-2\n";
  ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(folder + "digits.fnt", fnt.data(), fnt.size()));
  LabelBMFont* label = LabelBMFont::create("12 21", "digits.fnt");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), Size(45, 16));
  Collect c;
  label->setAnchorPoint(Vec2());
  label->visit(c, AffineTransform::identity());
  ASSERT_EQ(c.quads.size(), 4u);
  EXPECT_EQ(c.quads[0].bl, Vec2(0, 2));       // top at 16 - 2, 12 tall
  EXPECT_EQ(c.quads[1].bl, Vec2(10 - 2 + 1, 2));  // kerned, then its own x offset
  label->setWidth(25);
  EXPECT_EQ(label->getContentSize().height, 32);
  EXPECT_EQ(LabelBMFont::create("1", "missing.fnt"), nullptr);
  EXPECT_EQ(BMFontConfiguration::createWithText("char id=1\n", folder), nullptr);
}

TEST_F(Pieces, NineSliceKeepsItsCorners) {
  writePng(folder + "plate.png", 30, 30);
  Scale9Sprite* s = Scale9Sprite::create("plate.png", Rect(10, 10, 10, 10));
  ASSERT_NE(s, nullptr);
  s->setPreferredSize(Size(100, 50));
  s->setAnchorPoint(Vec2());
  Collect c;
  s->visit(c, AffineTransform::identity());
  ASSERT_EQ(c.quads.size(), 9u);
  EXPECT_EQ(c.quads[0].tl, Vec2(0, 50));   // top-left corner, 10 x 10
  EXPECT_EQ(c.quads[0].br, Vec2(10, 40));
  EXPECT_EQ(c.quads[4].bl, Vec2(10, 10));  // centre stretched to 80 x 30
  EXPECT_EQ(c.quads[4].tr, Vec2(90, 40));
  EXPECT_EQ(Scale9Sprite::create("missing.png"), nullptr);
}

TEST_F(Pieces, LoadingBarAndGreyButton) {
  writePng(folder + "bar.png", 200, 10);
  writePng(folder + "normal.png", 40, 20);
  writePng(folder + "grey.png", 40, 20);
  ui::LoadingBar* bar = ui::LoadingBar::create();
  ASSERT_TRUE(bar->loadTexture("bar.png"));
  bar->setPercent(30);
  EXPECT_FLOAT_EQ(dynamic_cast<Sprite*>(bar->getVirtualRenderer())->getTextureRect().size.width, 60);
  bar->setPercent(250);
  EXPECT_EQ(bar->getPercent(), 100);

  ui::Button* button = ui::Button::create();
  button->loadTextures("normal.png", "", "grey.png");
  auto shown = [&] { return dynamic_cast<Sprite*>(button->getVirtualRenderer())->getTexture(); };
  Texture2D* normal = TextureCache::getInstance()->addImage("normal.png");
  Texture2D* grey = TextureCache::getInstance()->addImage("grey.png");
  EXPECT_EQ(shown(), normal);
  button->setBright(false);
  EXPECT_EQ(shown(), grey);
  button->setFocused(true);  // pressed while grey stays grey
  EXPECT_EQ(shown(), grey);
  button->setBright(true);
  EXPECT_EQ(shown(), normal);
}

TEST(GLViewPolicy, WindowPixelsToDesignPoints) {
  GLView view;
  view.setFrameSize(1920, 1080);
  view.setDesignResolutionSize(1136, 640, ResolutionPolicy::ExactFit);
  Vec2 p = view.convertFromFrame(Vec2(960, 540));
  EXPECT_NEAR(p.x, 568, 1e-3);
  EXPECT_NEAR(p.y, 320, 1e-3);
  p = view.convertFromFrame(Vec2(0, 0));  // the window's top left
  EXPECT_NEAR(p.y, 640, 1e-3);
  view.setDesignResolutionSize(960, 640, ResolutionPolicy::ShowAll);
  EXPECT_FLOAT_EQ(view.getScaleX(), view.getScaleY());
  EXPECT_NEAR(view.getViewPortRect().origin.x, (1920 - 960 * 1.6875f) / 2, 1e-2);
  view.setDesignResolutionSize(0, 640, ResolutionPolicy::ExactFit);  // refused
  EXPECT_EQ(view.getDesignResolutionSize(), Size(960, 640));
}

}  // namespace
