// The texture and sprite-frame caches: a picture loads once and counts its
// memory (bits per pixel x width x height / 8), removing unused textures keeps
// the ones in use, a missing picture is null; a sprite-sheet plist (format 2,
// with a rotated and a trimmed frame) gives frames whose sprites draw the
// right texels; a missing sheet or texture fails cleanly; the director's
// purge drops what nobody holds. A PNG texture has its size from the header
// and decodes when first drawn (a sprite drawn into a render texture shows its
// texels); every truncated or damaged copy of a PNG is refused at load as
// before, and a forged stream that passes the checks draws clear, logged.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

using namespace engine;

namespace {

// A 16 x 8 sheet: left half red, right half blue, one green texel at (12, 1).
void writeSheet(const std::string& folder) {
  std::vector<unsigned char> px(16 * 8 * 4);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      unsigned char* p = &px[(y * 16 + x) * 4];
      p[0] = x < 8 ? 255 : 0;
      p[1] = (x == 12 && y == 1) ? 255 : 0;
      p[2] = x < 8 ? 0 : 255;
      p[3] = 255;
    }
  }
  Image image;
  image.initWithRawData(px.data(), 16, 8);
  ASSERT_TRUE(image.saveToFile(folder + "sheet.png"));
  const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>red.png</key><dict>
   <key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
  <key>blue_trimmed.png</key><dict>
   <key>frame</key><string>{{8,0},{4,4}}</string><key>offset</key><string>{1,-1}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
  <key>blue_rotated.png</key><dict>
   <key>frame</key><string>{{10,0},{6,4}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><true/><key>sourceSize</key><string>{6,4}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";
  ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(folder + "sheet.plist", plist.data(), plist.size()));
}

class Caches : public ::testing::Test {
 protected:
  zr::test::ScopedFileUtils files;  // search and writable paths put back afterwards
  void SetUp() override {
    folder = zr::test::workDir() + "/";
    FileUtils::getInstance()->setSearchPaths({folder});
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    writeSheet(folder);
  }
  void TearDown() override {
    AutoreleasePool::getInstance()->clear();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
  }
  std::string folder;
};

TEST_F(Caches, TexturesLoadOnceCountMemoryAndDropWhenUnused) {
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* t = cache->addImage("sheet.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(cache->addImage("sheet.png"), t);
  EXPECT_EQ(cache->addImage(folder + "sheet.png"), t);
  EXPECT_EQ(cache->getTotalBytes(), 32u * 16 * 8 / 8);
  EXPECT_EQ(cache->addImage("missing.png"), nullptr);

  Sprite* user = Sprite::createWithTexture(t);
  user->retain();
  AutoreleasePool::getInstance()->clear();  // as at the end of a frame
  cache->removeUnusedTextures();
  EXPECT_EQ(cache->getTextureCount(), 1u);
  user->release();
  cache->removeUnusedTextures();
  EXPECT_EQ(cache->getTextureCount(), 0u);
  EXPECT_EQ(cache->getTotalBytes(), 0u);
}

struct FrameTexel {
  const char* frame;
  Vec2 local;  // a point in the sprite's content
  Color4B expected;
};

TEST_F(Caches, SheetFramesDrawTheirTexels) {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.plist"));
  EXPECT_EQ(frames->getFrameCount(), 3u);
  SpriteFrame* trimmed = frames->spriteFrameByName("blue_trimmed.png");
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->getOriginalSize(), Size(8, 8));
  EXPECT_EQ(trimmed->getOffset(), Vec2(1, -1));
  EXPECT_TRUE(frames->spriteFrameByName("blue_rotated.png")->isRotated());
  EXPECT_EQ(frames->spriteFrameByName("nope.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);

  // The trimmed frame keeps its untrimmed size and sits shifted by its offset.
  Sprite* s = Sprite::createWithSpriteFrameName("blue_trimmed.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(8, 8));
  Quad q;
  ASSERT_TRUE(s->makeQuad(AffineTransform::identity(), q));
  EXPECT_EQ(q.bl, Vec2(3, 1));  // (8 - 4) / 2 + 1, (8 - 4) / 2 - 1
  EXPECT_EQ(q.tr, Vec2(7, 5));

  // Rotated: the 6 x 4 picture is stored as 4 x 6 from (10, 0); its top-left
  // corner maps to the stored rectangle's top-left texel.
  Sprite* r = Sprite::createWithSpriteFrameName("blue_rotated.png");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->getContentSize(), Size(6, 4));
  ASSERT_TRUE(r->makeQuad(AffineTransform::identity(), q));
  Texture2D* t = r->getTexture();
  Color4B tl = t->sample(q.uvTl.x + 0.01f, q.uvTl.y + 0.01f);
  EXPECT_EQ(tl.b, 255);
  EXPECT_EQ(q.uvBl, Vec2(10.0f / 16, 0));
  EXPECT_EQ(q.uvTr, Vec2(14.0f / 16, 6.0f / 8));

  frames->removeSpriteFramesFromFile("sheet.plist");
  EXPECT_EQ(frames->getFrameCount(), 0u);
}

TEST_F(Caches, BrokenSheetsFailCleanly) {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  EXPECT_FALSE(frames->addSpriteFramesWithFile("missing.plist"));
  const std::string junk = "<plist><dict><key>frames</key>";
  FileUtils::getInstance()->writeFileAtomically(folder + "junk.plist", junk.data(), junk.size());
  EXPECT_FALSE(frames->addSpriteFramesWithFile("junk.plist"));
  // A sheet whose picture is missing loads nothing.
  EXPECT_FALSE(frames->addSpriteFramesWithFile("sheet.plist", "gone.png"));
  EXPECT_EQ(frames->getFrameCount(), 0u);
}

TEST_F(Caches, PurgeDropsWhatNobodyHolds) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
  Sprite* kept = Sprite::createWithSpriteFrameName("red.png");
  kept->retain();
  AutoreleasePool::getInstance()->clear();  // the purge runs between frames
  Director::getInstance()->purgeCachedData();
  // The sprite holds the texture, not the frames.
  EXPECT_EQ(SpriteFrameCache::getInstance()->getFrameCount(), 0u);
  EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
  kept->release();
  Director::getInstance()->purgeCachedData();
  EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
  // Asked again, the sheet loads again.
  EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
  EXPECT_EQ(SpriteFrameCache::getInstance()->getFrameCount(), 3u);
}

// Pictures load as their header says and decode when first drawn.
TEST_F(Caches, PngTexturesDecodeWhenFirstDrawn) {
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* t = cache->addImage("sheet.png");
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->hasPixels());
  EXPECT_EQ(t->getContentSize(), Size(16, 8));
  EXPECT_EQ(cache->getTotalBytes(), 16u * 8 * 4);
  Sprite* sprite = Sprite::createWithTexture(t);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
  EXPECT_FALSE(t->hasPixels()) << "making a sprite needs no pixels";

  sprite->setAnchorPoint(Vec2(0, 0));
  RenderTexture* target = RenderTexture::create(16, 8);
  ASSERT_NE(target, nullptr);
  target->begin();
  sprite->visit();
  target->end();
  EXPECT_TRUE(t->hasPixels());
  ASSERT_EQ(t->getData().size(), 16u * 8 * 4);
  EXPECT_EQ(target->getRenderer()->pixelAt(2, 3), Color4B(255, 0, 0, 255));
  EXPECT_EQ(target->getRenderer()->pixelAt(12, 1), Color4B(0, 255, 255, 255));
  EXPECT_EQ(target->getRenderer()->pixelAt(13, 1), Color4B(0, 0, 255, 255));
}

// Big-endian helpers for building damaged copies of the sheet.
uint32_t readU32(const std::vector<unsigned char>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}
void writeU32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

TEST_F(Caches, DamagedPngsAreRefusedAtLoad) {
  FileUtils::Bytes whole;
  ASSERT_TRUE(FileUtils::getInstance()->getFileData(folder + "sheet.png", whole));
  int w = 0, h = 0;
  ASSERT_TRUE(Image::readPngSize(whole.data(), whole.size(), w, h));
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  // Every cut and every changed byte: refused by the header check, and, as
  // the full decode also fails, by the cache.
  for (size_t n = 0; n < whole.size(); ++n) {
    EXPECT_FALSE(Image::readPngSize(whole.data(), n, w, h)) << "cut at " << n;
    std::vector<unsigned char> changed = whole;
    changed[n] ^= 0x20;
    EXPECT_FALSE(Image::readPngSize(changed.data(), changed.size(), w, h)) << "byte " << n << " changed";
  }
  for (size_t n : {whole.size() / 2, whole.size() - 13}) {
    const std::string name = "cut" + std::to_string(n) + ".png";
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(folder + name, whole.data(), n));
    EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
  }

  // The image data replaced by a stream that is no zlib stream, with its
  // checksum made right: it passes the check and fails to decode when drawn.
  size_t at = 8;
  while (std::string(whole.begin() + at + 4, whole.begin() + at + 8) != "IDAT") at += 12 + readU32(whole, at);
  std::vector<unsigned char> forged = whole;
  const uint32_t size = readU32(forged, at);
  for (uint32_t i = 0; i < size; ++i) forged[at + 8 + i] = 0xff;
  writeU32(forged, at + 8 + size, static_cast<uint32_t>(crc32(0, forged.data() + at + 4, size + 4)));
  ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(folder + "forged.png", forged.data(), forged.size()));
  Texture2D* t = TextureCache::getInstance()->addImage("forged.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getContentSize(), Size(16, 8));
  EXPECT_EQ(t->sample(0.1f, 0.1f), Color4B(0, 0, 0, 0));
  EXPECT_EQ(t->getData().size(), 16u * 8 * 4);
}

}  // namespace
