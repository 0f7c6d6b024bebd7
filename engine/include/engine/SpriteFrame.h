// SpriteFrame: a rectangle of a texture, in texture pixels with the origin at
// the top left, possibly stored rotated by 90 degrees (sprite sheets), with
// the trim offset and the untrimmed size of the original picture.
#pragma once
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize);
  ~SpriteFrame() override;

  Texture2D* getTexture() const { return m_texture; }
  const Rect& getRect() const { return m_rect; }
  bool isRotated() const { return m_rotated; }
  const Vec2& getOffset() const { return m_offset; }
  const Size& getOriginalSize() const { return m_originalSize; }

 private:
  Texture2D* m_texture = nullptr;
  Rect m_rect;
  bool m_rotated = false;
  Vec2 m_offset;
  Size m_originalSize;
};

}  // namespace engine
