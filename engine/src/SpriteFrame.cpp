/*
 * Creates autoreleased records of a picture's place in a texture, each holding its texture until
 * destroyed; the short create describes an unrotated, untrimmed picture.
 */
#include "engine/SpriteFrame.h"

#include "engine/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
  // Tested before the allocation, so a null texture returns null with nothing to free.
  if (!texture) return nullptr;
  auto* f = new SpriteFrame;
  safeAssign(f->m_texture, texture);
  f->m_rect = rect;
  f->m_rotated = rotated;
  f->m_offset = offset;
  f->m_originalSize = originalSize;
  f->autorelease();
  return f;
}

SpriteFrame::~SpriteFrame() { safeRelease(m_texture); }

}  // namespace engine
