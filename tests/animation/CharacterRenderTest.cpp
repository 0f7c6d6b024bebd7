// Sample characters drawn by the software renderer: one frame of a battle
// figure (its card picture swapped in, mirrored, a nested glow) and the
// loading spinner and a skewed rotated-frame trail, compared with the checked-in reference picture; and a
// cache purge (textures, sprite frames, the manager's pools and unheld
// characters) after which a reloaded character draws again; the buttons'
// frame glow is a band along the button, and the start buttons' glows leave
// their captions clear.
// ZR_UPDATE_RENDER_REFERENCE=1 rewrites the reference after a deliberate
// change to the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "AnimationFixture.h"
#include "animation/ZRCharaInst.h"
#include "engine/Array.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"

using namespace zr::animation;
using namespace engine;

namespace {

constexpr int kSize = 160;

class CharacterRender : public zr::test::AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    Director* d = Director::getInstance();
    d->end();
    d->getOpenGLView()->setFrameSize(kSize, kSize);
    d->getOpenGLView()->setDesignResolutionSize(kSize, kSize, ResolutionPolicy::ExactFit);
    scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(40, 44, 60, 255), kSize, kSize), -10);
    d->runWithScene(scene);
    d->mainLoop(0);
  }
  // Draws the running scene into a picture saved in the test's folder.
  std::string render(const std::string& name, size_t* quads = nullptr) {
    RenderTexture* rt = RenderTexture::create(kSize, kSize);
    rt->beginWithClear(0, 0, 0, 0);
    Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string out = zr::test::workDir() + "/" + name;
    EXPECT_TRUE(rt->saveToFile(out));
    if (quads) *quads = 0;
    return out;
  }
  static int inkPixels(const std::string& png) {
    Image img;
    if (!img.initWithImageFile(png)) return -1;
    int ink = 0;
    for (int y = 0; y < img.getHeight(); ++y) {
      for (int x = 0; x < img.getWidth(); ++x) {
        Color4B c = img.getPixel(x, y);
        if (c.r > 90 || c.g > 90 || c.b > 110) ++ink;
      }
    }
    return ink;
  }
};

TEST_F(CharacterRender, FigureAndSpinnerMatchTheReferencePicture) {
  ZRCharactorManager* m = ZRCharactorManager::SharedCharactorManager();
  ZRCharaInst* figure = m->createInstanceOfId("animation/fight_effects.chr", scene);
  ASSERT_NE(figure, nullptr);
  figure->setPosition(Vec2(50, 70));
  figure->replaceContent("card_body_hd.png", nullptr, nullptr, std::string("card/fight/fight_tank_01.png"));
  figure->jumpAniByName("card_skill_m", 15);
  ZRCharaInst* right = m->createInstanceOfId("animation/fight_effects.chr", scene);
  right->setPosition(Vec2(110, 70));
  right->setCharaInstFlipX(true);
  right->jumpAniByName("card_attacked", 6);
  ZRCharaInst* spinner = m->createInstanceOfId("animation/ui_loading.xml", scene);
  ASSERT_NE(spinner, nullptr);
  spinner->setPosition(Vec2(80, 130));
  spinner->setScale(0.8f);
  spinner->jumpAniByName("ui_loading", 6);
  // Its trail is the sheet's rotated frame, skewed.
  ZRCharaInst* trail = m->createInstanceOfId("animation/ui_orangecard.chr", scene);
  ASSERT_NE(trail, nullptr);
  trail->setPosition(Vec2(80, 18));
  trail->jumpAniByName("ui_cardorangeup", 8);
  ASSERT_FALSE(figure->getAtlases()->empty());
  ASSERT_FALSE(spinner->getAtlases()->empty());

  std::string out = render("character_frame.png");
  std::string reference = zr::test::fixturePath("render/character_frame_160.png");
  if (std::getenv("ZR_UPDATE_RENDER_REFERENCE")) {
    Image fresh;
    ASSERT_TRUE(fresh.initWithImageFile(out));
    ASSERT_TRUE(fresh.saveToFile(reference));
  }
  Image ref, got;
  ASSERT_TRUE(ref.initWithImageFile(reference)) << "missing " << reference;
  ASSERT_TRUE(got.initWithImageFile(out));
  ASSERT_EQ(ref.getWidth(), got.getWidth());
  ASSERT_EQ(ref.getHeight(), got.getHeight());
  int off = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      Color4B a = ref.getPixel(x, y), b = got.getPixel(x, y);
      int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      if (d > 8) ++off;
    }
  }
  EXPECT_LE(off, kSize * kSize / 200) << off << " pixels differ from the reference";
}

TEST_F(CharacterRender, PurgedCachesReloadAndDrawAgain) {
  ZRCharactorManager* m = ZRCharactorManager::SharedCharactorManager();
  ZRCharaInst* inst = m->createInstanceOfId("animation/ui_main.chr", scene);
  ASSERT_NE(inst, nullptr);
  inst->setPosition(Vec2(80, 80));
  inst->jumpAniByName("ui_check", 12);
  int before = inkPixels(render("before_purge.png"));
  EXPECT_GT(before, 200);

  // What the game scene does on a memory warning.
  inst->removeFromParent();
  step(1, 0);
  m->clearCacheData();
  SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
  TextureCache::getInstance()->removeUnusedTextures();
  EXPECT_EQ(m->getCharactorById("animation/ui_main.chr"), nullptr);
  EXPECT_FALSE(m->isPlistLoaded("ui_main.plist"));
  EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("ui_main_check.png"), nullptr);

  ZRCharaInst* again = m->createInstanceOfId("animation/ui_main.chr", scene);
  ASSERT_NE(again, nullptr);
  again->setPosition(Vec2(80, 80));
  again->jumpAniByName("ui_check", 12);
  EXPECT_FALSE(again->getAtlases()->empty());
  EXPECT_EQ(inkPixels(render("after_reload.png")), before);
}

// The buttons' frame glow ("ui_button", two instances along a button's top
// and bottom edges) is a band of light as wide as a button, not a small shape.
TEST_F(CharacterRender, ButtonGlowIsABandAlongTheEdge) {
  ZRCharaInst* glow = ZRCharactorManager::SharedCharactorManager()->createInstanceOfId("animation/ui_main.chr", scene);
  ASSERT_NE(glow, nullptr);
  glow->setPosition(Vec2(kSize / 2, kSize / 2));
  glow->setScaleX(0.7f);
  glow->jumpAniByName("ui_button", 10);
  Image img;
  ASSERT_TRUE(img.initWithImageFile(render("button_glow.png")));
  int left = kSize, right = -1, top = kSize, bottom = -1;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Color4B c = img.getPixel(x, y);
      if (c.r < 110 && c.g < 110 && c.b < 120) continue;  // the dark backdrop
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, left) << "the glow draws nothing";
  EXPECT_GE(right - left + 1, 100);
  EXPECT_GE(right - left, 4 * (bottom - top));
}

// The start buttons' looping glows ("ui_battle" on the level screen,
// "ingame_start" in battle) lie around the button, leaving its caption clear
// at every frame.
TEST_F(CharacterRender, StartButtonGlowsLeaveTheCaptionClear) {
  struct Case {
    const char* file;
    const char* animation;
    int captionHalfWidth, captionHalfHeight;
  };
  for (const Case& c : {Case{"animation/ui_main.chr", "ui_battle", 36, 20}, Case{"animation/nqt.chr", "ingame_start", 30, 16}}) {
    ZRCharaInst* glow = ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(c.file, scene);
    ASSERT_NE(glow, nullptr) << c.file;
    glow->setPosition(Vec2(kSize / 2, kSize / 2));
    int lit = 0;
    for (int frame = 0; frame < 40; frame += 5) {
      glow->jumpAniByName(c.animation, frame);
      Image img;
      ASSERT_TRUE(img.initWithImageFile(render("start_glow.png")));
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          const Color4B p = img.getPixel(x, y);
          if (p.r < 110 && p.g < 110 && p.b < 120) continue;  // the dark backdrop
          const bool onCaption = std::abs(x - kSize / 2) <= c.captionHalfWidth && std::abs(y - kSize / 2) <= c.captionHalfHeight;
          EXPECT_FALSE(onCaption) << c.animation << " frame " << frame << " at " << x << "," << y;
          if (onCaption) return;
          ++lit;
        }
      }
    }
    EXPECT_GT(lit, 0) << c.animation << " draws nothing";
    glow->removeFromParent();
  }
}

}  // namespace
