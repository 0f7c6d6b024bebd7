/*
 * Draws a rectangle of a texture as one quad. The static creators go through a shared helper that
 * yields either an autoreleased sprite or null, and each init path that takes a texture ends in
 * setTexture and setTextureRect. Those two, with setDisplayFrame for trimmed frames, fill the
 * texture, rect, offset and content size that makeQuad reads when draw is called. The batch node
 * at the end holds a reference to its texture from creation to destruction.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
// init runs on a new object that nobody else has seen, so a failure can delete it directly. On
// success the creation reference goes to the autorelease pool, and a caller that wants to keep the
// sprite must retain it or give it a parent.
template <class F>
Sprite* build(F init) {
  auto* s = new Sprite;
  if (init(s)) return static_cast<Sprite*>(s->autorelease());
  delete s;
  return nullptr;
}
}  // namespace

Sprite* Sprite::create() {
  return build([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& file) {
  return build([&](Sprite* s) { return s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  // A failed image load needs no test here, because initWithTexture answers false for a null
  // texture and build then returns null.
  return build([&](Sprite* s) { return s->initWithTexture(TextureCache::getInstance()->addImage(file), rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return build([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return build([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return build([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  // An unknown name gives a null frame, which initWithSpriteFrame rejects, so the result is null.
  return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

Sprite::Sprite() { m_anchorPoint = Vec2(0.5f, 0.5f); }
Sprite::~Sprite() { safeRelease(m_texture); }

bool Sprite::init() { return true; }

bool Sprite::initWithFile(const std::string& file) {
  Texture2D* t = TextureCache::getInstance()->addImage(file);
  return t && initWithTexture(t);
}

bool Sprite::initWithTexture(Texture2D* texture) {
  if (!texture) return false;
  return initWithTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!texture) return false;
  setTexture(texture);
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return false;
  if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
  // initWithTexture has set the content size to the trimmed rect, so this call must come after it
  // to put in the original size and the offset. A 20x10 piece of a 32x32 picture ends with a
  // content size of 32x32.
  setDisplayFrame(frame);
  return true;
}

void Sprite::setTexture(Texture2D* texture) { safeAssign(m_texture, texture); }

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// For a rotated rect the size is still that of the upright picture; makeQuad swaps width and
// height when it reads the texture.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  m_rect = rect;
  m_rectRotated = rotated;
  setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  setTexture(frame->getTexture());
  m_offset = frame->getOffset();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Offset, rotation and original size are not compared, so two frames that differ only in those
// count as the same.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

// Builds a new frame from the current state, not the object once given to setDisplayFrame. Without
// a texture the result is null.
SpriteFrame* Sprite::displayFrame() const {
  return SpriteFrame::create(m_texture, m_rect, m_rectRotated, m_offset, m_contentSize);
}

bool Sprite::makeQuad(const AffineTransform& t, Quad& q) const {
  // On false, q is left untouched, so callers must test the result before using it.
  if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return false;
  float tw = static_cast<float>(m_texture->getPixelsWide()), th = static_cast<float>(m_texture->getPixelsHigh());
  // A trimmed frame sits inside its untrimmed box, shifted by its offset.
  float x1 = m_offset.x + (m_contentSize.width - m_rect.size.width) / 2;
  float y1 = m_offset.y + (m_contentSize.height - m_rect.size.height) / 2;
  // For a 20x10 piece in a 32x32 box with offset (1,-2), x1 is 1 + 6 = 7 and y1 is -2 + 11 = 9, so
  // the quad spans (7,9) to (27,19).
  float x2 = x1 + m_rect.size.width, y2 = y1 + m_rect.size.height;
  q = Quad::forRect(t, x1, y1, x2, y2);
  // A rotated picture lies on its side in the texture, covering height across and width down. A
  // 20x10 rect at the origin of a 100x100 texture gives right = 0.1 and bottom = 0.2.
  if (m_rectRotated) {
    float left = m_rect.origin.x / tw, right = (m_rect.origin.x + m_rect.size.height) / tw;
    float top = m_rect.origin.y / th, bottom = (m_rect.origin.y + m_rect.size.width) / th;
    // The drawn x axis runs along the texture's vertical here, so flipX swaps top and bottom and
    // flipY swaps left and right, the reverse of the upright case.
    if (m_flipX) std::swap(top, bottom);
    if (m_flipY) std::swap(left, right);
    q.uvBl = Vec2(left, top);
    q.uvBr = Vec2(left, bottom);
    q.uvTl = Vec2(right, top);
    q.uvTr = Vec2(right, bottom);
  } else {
    float left = m_rect.origin.x / tw, right = (m_rect.origin.x + m_rect.size.width) / tw;
    float top = m_rect.origin.y / th, bottom = (m_rect.origin.y + m_rect.size.height) / th;
    if (m_flipX) std::swap(left, right);
    if (m_flipY) std::swap(top, bottom);
    q.setTextureCoords(left, top, right, bottom);
  }
  q.texture = m_texture;
  q.color = Color4B(m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity);
  q.blend = m_blend;
  q.program = m_shaderProgram;
  return true;
}

void Sprite::draw(Renderer& renderer) {
  Quad q;
  if (makeQuad(m_worldTransform, q)) renderer.drawQuad(q);
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned int capacity) {
  return createWithTexture(TextureCache::getInstance()->addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int) {
  if (!texture) return nullptr;
  auto* b = new SpriteBatchNode;
  // The reference taken here is given back in the destructor.
  safeAssign(b->m_texture, texture);
  b->autorelease();
  return b;
}

SpriteBatchNode::~SpriteBatchNode() { safeRelease(m_texture); }

}  // namespace engine
