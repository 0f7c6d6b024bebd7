// Sprite-sheet plists come with downloaded resource packages: any bytes read
// as a sheet of formats 0 to 3 give frames of a positive size or none, and
// every frame drawn as a sprite (plain, tinted and grey) stays within its
// texture and the framebuffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/ShaderCache.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace {

// Builds one 24 by 16 texture, 4 bytes a pixel, and shares it between all inputs. The extra
// retain() keeps it alive when the autorelease pool is cleared at the end of an input; without it
// the static pointer would dangle.
engine::Texture2D* sheetTexture() {
  static engine::Texture2D* texture = [] {
    std::vector<uint8_t> rgba(24 * 16 * 4);
    // The cast wraps at 256, so byte 37 holds 259 - 256 = 3. Alpha varies as well: 21 in the first
    // pixel and 49 in the second.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
    engine::Texture2D* t = engine::Texture2D::create();
    if (!t->initWithData(rgba.data(), 24, 16)) std::abort();
    t->retain();
    return t;
  }();
  return texture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  engine::Dictionary* sheet = engine::PlistReader::newDictionaryFromBuffer(data, size);
  if (!sheet) return 0;
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  // The cache is shared between inputs and must be empty here, or older frames would break the
  // count comparison below.
  cache->removeSpriteFrames();
  const int added = cache->addSpriteFramesWithDictionary(sheet, sheetTexture());
  if (static_cast<size_t>(added) != cache->getFrameCount()) std::abort();
  std::vector<std::string> names;
  // A missing "frames" entry or one that is not a dictionary gives null, and names stays empty.
  // The keys are copied because the sheet is released before the drawing loop.
  if (auto* frames = dynamic_cast<engine::Dictionary*>(sheet->objectForKey(std::string("frames")))) {
    for (const engine::DictElement& e : frames->elements()) names.push_back(e.strKey);
  }
  sheet->release();

  engine::ShaderProgram* grey = engine::ShaderCache::getInstance()->programForKey(engine::ShaderCache::kGrayscale);
  engine::SoftwareRenderer renderer(32, 32);
  int drawn = 0;
  for (const std::string& name : names) {
    engine::SpriteFrame* frame = cache->spriteFrameByName(name);
    // The names come from the sheet, not from the cache, so an entry that gave no frame is passed
    // over.
    if (!frame) continue;
    // Written as a negated comparison so that a NaN size aborts too; a test for <= 0 would let it
    // through.
    if (!(frame->getRect().size.width > 0) || !(frame->getRect().size.height > 0)) std::abort();
    // Limits the drawing work per input: the 17th frame found still has its size checked, but is
    // not drawn.
    if (++drawn > 16) break;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (!sprite) continue;
    sprite->setPosition(engine::Vec2(16, 16));
    sprite->visit(renderer, engine::AffineTransform::identity());
    sprite->setColor(engine::Color3B(200, 100, 50));
    // The tint set just before stays on, so the second visit draws the sprite tinted and grey at
    // once.
    sprite->setShaderProgram(grey);
    sprite->visit(renderer, engine::AffineTransform::identity());
  }
  cache->removeSpriteFrames();
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}
