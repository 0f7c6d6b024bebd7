// The software renderer on a small scene: sprites with opacity, a TTF label
// with a shadow, the grayscale and dark programs, the mask program and a
// clipped scroll view, drawn through a render texture, saved as PNG and JPEG
// and compared with the checked-in reference picture within a small
// tolerance; plus exact checks of the program arithmetic and the clip, a
// coloured mask multiplying every channel, and quads far beyond the int range
// (or with no finite corner) filling or leaving the framebuffer cleanly, and
// render textures refusing sizes they cannot hold.
// ZR_UPDATE_RENDER_REFERENCE=1 rewrites the reference after a deliberate
// change to the drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/ShaderCache.h"
#include "engine/ShaderProgram.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "TestPictures.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

using namespace engine;
using zr::test::makeTexture;

namespace {

constexpr int kWidth = 128, kHeight = 96;

Color4B checker(int x, int y) { return ((x / 4 + y / 4) % 2) ? Color4B(255, 255, 255, 255) : Color4B(220, 30, 30, 255); }
Color4B ramp(int x, int y) {
  return Color4B(static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 180, 255);
}
Color4B disc(int x, int y) {
  int dx = x - 12, dy = y - 12;
  return Color4B(255, 255, 255, dx * dx + dy * dy <= 100 ? 255 : 0);
}

ui::Layout* panel(const Color3B& c, float w, float h, float y) {
  ui::Layout* l = ui::Layout::create();
  l->setSize(Size(w, h));
  l->setBackGroundColor(c);
  l->setPosition(Vec2(0, y));
  return l;
}

class RenderScene : public ::testing::Test {
 protected:
  zr::test::ScopedFileUtils files;  // search and writable paths put back afterwards
  void SetUp() override {
    FileUtils::getInstance()->setSearchPaths({zr::test::binaryDir() + "/assets/"});
    FileUtils::getInstance()->setWritablePath(zr::test::workDir());
    FontCache::getInstance()->setFallbackFont("fonts/hanti.ttf");
    Director* d = Director::getInstance();
    d->end();
    d->getOpenGLView()->setFrameSize(kWidth, kHeight);
    d->getOpenGLView()->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ExactFit);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 30, 50, 255), kWidth, kHeight));

    Sprite* faded = Sprite::createWithTexture(makeTexture(16, 16, checker));
    faded->setPosition(Vec2(14, 80));
    faded->setOpacity(128);
    scene->addChild(faded);

    Texture2D* rampTexture = makeTexture(24, 24, ramp);
    plain = Sprite::createWithTexture(rampTexture);
    plain->setPosition(Vec2(44, 80));
    gray = Sprite::createWithTexture(rampTexture);
    gray->setPosition(Vec2(72, 80));
    gray->setShaderProgram(ShaderCache::getInstance()->programForKey(ShaderCache::kGrayscale));
    dark = Sprite::createWithTexture(rampTexture);
    dark->setPosition(Vec2(100, 80));
    dark->setShaderProgram(ShaderCache::getInstance()->programForKey(ShaderCache::kDark));
    masked = Sprite::createWithTexture(rampTexture);
    masked->setPosition(Vec2(100, 50));
    ShaderProgram* mask = ShaderProgram::create(ShaderProgram::Kind::ControlSwitch, "mask");
    mask->setUniformTexture("u_mask", makeTexture(24, 24, disc));
    masked->setShaderProgram(mask);
    for (Sprite* s : {plain, gray, dark, masked}) scene->addChild(s);

    label = LabelTTF::create("Zr 12", "hanti.ttf", 14);
    label->enableShadow(Size(1, -1), 1.0f, 1.0f);
    label->setPosition(Vec2(30, 50));
    scene->addChild(label);

    // A 40 x 30 window onto three stacked 60-wide panels; it shows the
    // middle (green) one and clips the rest.
    ui::ScrollView* scroll = ui::ScrollView::create();
    scroll->setSize(Size(40, 30));
    scroll->setInnerContainerSize(Size(40, 90));
    scroll->addChild(panel(Color3B(200, 40, 40), 60, 30, 0));
    scroll->addChild(panel(Color3B(40, 200, 40), 60, 30, 30));
    scroll->addChild(panel(Color3B(40, 40, 200), 60, 30, 60));
    scroll->getInnerContainer()->setPosition(Vec2(0, -30));
    scroll->setPosition(Vec2(10, 5));
    scene->addChild(scroll);

    d->runWithScene(scene);
    d->mainLoop(0);
    texture = RenderTexture::create(kWidth, kHeight, RenderTexture::PixelFormat::RGBA8888,
                                    RenderTexture::DepthStencil::Depth24Stencil8);
    texture->retain();
    texture->beginWithClear(0, 0, 0, 0);
    d->getRunningScene()->visit();
    texture->end();
  }
  void TearDown() override {
    texture->release();
    Director::getInstance()->end();
    Director::getInstance()->mainLoop(0);
  }
  Color4B at(int x, int yUp) const { return texture->getRenderer()->pixelAt(x, kHeight - 1 - yUp); }

  Sprite *plain = nullptr, *gray = nullptr, *dark = nullptr, *masked = nullptr;
  LabelTTF* label = nullptr;
  RenderTexture* texture = nullptr;
};

TEST_F(RenderScene, ProgramsAndOpacityComputeAsSpecified) {
  // Same texel (the ramp's (5, 5) from the top left) under each program.
  Color4B p = at(44 - 12 + 5, 80 + 12 - 1 - 5);
  Color4B g = at(72 - 12 + 5, 80 + 12 - 1 - 5);
  Color4B k = at(100 - 12 + 5, 80 + 12 - 1 - 5);
  EXPECT_EQ(p, Color4B(50, 50, 180, 255));
  int lum = static_cast<int>(std::lround(50 * 0.299 + 50 * 0.587 + 180 * 0.114));
  EXPECT_NEAR(g.r, lum, 1);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  EXPECT_NEAR(k.r, 30, 1);
  EXPECT_NEAR(k.b, 108, 1);
  // Half-transparent white over the background: about halfway.
  Color4B faded = at(14 - 8 + 5, 80 + 8 - 1 - 1);
  EXPECT_NEAR(faded.r, (255 + 30) / 2, 2);
  EXPECT_NEAR(faded.b, (255 + 50) / 2, 2);
  // Mask: inside the disc the ramp shows, in the corner the background.
  EXPECT_EQ(at(100, 50).b, 180);
  EXPECT_EQ(at(100 - 11, 50 + 11), Color4B(30, 30, 50, 255));
}

TEST_F(RenderScene, ScrollViewClipsToItsWindow) {
  EXPECT_EQ(at(20, 20), Color4B(40, 200, 40, 255));   // inside: the middle panel
  EXPECT_EQ(at(55, 20), Color4B(30, 30, 50, 255));    // right of the window: clipped
  EXPECT_EQ(at(20, 2), Color4B(30, 30, 50, 255));     // below it: the red panel is clipped
  EXPECT_EQ(at(20, 38), Color4B(30, 30, 50, 255));    // above it: the blue panel is clipped
}

TEST_F(RenderScene, LabelHasDeterministicMetricsAndInk) {
  ASSERT_TRUE(label->hasFont());
  // The same text measures the same every time.
  LabelTTF* again = LabelTTF::create("Zr 12", "hanti.ttf", 14);
  EXPECT_EQ(again->getContentSize(), label->getContentSize());
  EXPECT_GT(label->getContentSize().width, 20);
  int ink = 0;
  Size s = label->getContentSize();
  for (int y = 0; y < static_cast<int>(s.height); ++y) {
    for (int x = 0; x < static_cast<int>(s.width); ++x) {
      Color4B c = at(static_cast<int>(30 - s.width / 2) + x, static_cast<int>(50 - s.height / 2) + y);
      if (c.r > 200 && c.g > 200) ++ink;
    }
  }
  EXPECT_GT(ink, 20);
}

TEST_F(RenderScene, MatchesTheReferencePicture) {
  std::string out = FileUtils::getInstance()->getWritablePath() + "render.png";
  ASSERT_TRUE(texture->saveToFile(out));
  ASSERT_TRUE(texture->saveToFile(FileUtils::getInstance()->getWritablePath() + "render.jpg"));
  Image jpeg;
  ASSERT_TRUE(jpeg.initWithImageFile(FileUtils::getInstance()->getWritablePath() + "render.jpg"));
  EXPECT_EQ(jpeg.getWidth(), kWidth);

  std::string reference = zr::test::fixturePath("render/scene_128x96.png");
  if (std::getenv("ZR_UPDATE_RENDER_REFERENCE")) {
    ASSERT_TRUE(texture->newImage()->saveToFile(reference));
  }
  Image ref, got;
  ASSERT_TRUE(ref.initWithImageFile(reference)) << "missing " << reference;
  ASSERT_TRUE(got.initWithImageFile(out));
  ASSERT_EQ(ref.getWidth(), got.getWidth());
  ASSERT_EQ(ref.getHeight(), got.getHeight());
  // Text may differ by a few pixels between FreeType builds: allow a small
  // per-channel difference and a handful of pixels beyond it.
  int off = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Color4B a = ref.getPixel(x, y), b = got.getPixel(x, y);
      int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      if (d > 8) ++off;
    }
  }
  EXPECT_LE(off, kWidth * kHeight / 200) << off << " pixels differ from the reference";
}

// One texel quads straight into a 4 x 4 framebuffer.
Quad solidQuad(float x0, float y0, float x1, float y1, Texture2D* texture) {
  return zr::test::uprightQuad(x0, y0, x1, y1, texture, BlendFunc{BlendFactor::One, BlendFactor::Zero});
}

TEST(SoftwareDraw, MaskMultipliesEveryChannel) {
  Texture2D* picture = makeTexture(1, 1, [](int, int) { return Color4B(200, 100, 255, 255); });
  Texture2D* maskPicture = makeTexture(1, 1, [](int, int) { return Color4B(255, 128, 0, 128); });
  ShaderProgram* mask = ShaderProgram::create(ShaderProgram::Kind::ControlSwitch, "mask");
  mask->setUniformTexture("u_mask", maskPicture);
  SoftwareRenderer r(4, 4);
  Quad q = solidQuad(0, 0, 4, 4, picture);
  q.program = mask;
  q.color = Color4B(255, 255, 128, 255);
  r.drawQuad(q);
  Color4B c = r.pixelAt(1, 1);
  EXPECT_NEAR(c.r, 200, 1);
  EXPECT_NEAR(c.g, 100 * 128 / 255, 1);
  EXPECT_EQ(c.b, 0);
  EXPECT_NEAR(c.a, 128, 1);
}

TEST(SoftwareDraw, FarCornersFillOrLeaveTheFramebuffer) {
  Texture2D* white = makeTexture(1, 1, [](int, int) { return Color4B(255, 255, 255, 255); });
  const float nan = std::nanf("");
  struct Case {
    const char* name;
    Quad quad;
    bool fills;
  } cases[] = {
      {"covering, beyond the int range", solidQuad(-5e9f, -5e9f, 5e9f, 5e9f, white), true},
      {"far right", solidQuad(3e9f, 0, 6e9f, 4, white), false},
      {"far left", solidQuad(-6e9f, 0, -3e9f, 4, white), false},
      {"no finite corner", solidQuad(nan, nan, nan, nan, white), false},
  };
  for (const Case& c : cases) {
    SoftwareRenderer r(4, 4);
    r.clear(Color4B(0, 0, 0, 255));
    r.drawQuad(c.quad);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(r.pixelAt(x, y).r, c.fills ? 255 : 0) << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(SoftwareDraw, RenderTextureRefusesSizesItCannotHold) {
  EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
  EXPECT_EQ(RenderTexture::create(100000, 100000), nullptr);
  EXPECT_EQ(RenderTexture::create(4097, 4096), nullptr);
  EXPECT_NE(RenderTexture::create(16, 8), nullptr);
}

TEST(ImageCodec, DamagedDataIsRefused) {
  const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  const unsigned char jpg[] = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F'};
  const unsigned char junk[] = {1, 2, 3};
  for (auto data : {std::vector<unsigned char>(png, png + sizeof png), std::vector<unsigned char>(jpg, jpg + sizeof jpg),
                    std::vector<unsigned char>(junk, junk + sizeof junk), std::vector<unsigned char>()}) {
    Image image;
    EXPECT_FALSE(image.initWithImageData(data.data(), data.size()));
    EXPECT_EQ(image.getWidth(), 0);
  }
}

}  // namespace
