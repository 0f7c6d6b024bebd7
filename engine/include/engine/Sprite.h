// Sprite: draws a rectangle of a texture (a whole picture, a rectangle of it
// or a sprite frame of a sheet) as one quad, tinted by its displayed colour
// and opacity, with a blend function and optional horizontal/vertical flip.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
 public:
  static Sprite* create();
  // Null when the picture cannot be loaded.
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);
  Sprite();
  ~Sprite() override;

  bool init() override;
  bool initWithFile(const std::string& file);
  bool initWithTexture(Texture2D* texture);
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  bool initWithSpriteFrame(SpriteFrame* frame);

  virtual void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_texture; }
  // The rectangle of the texture to draw (pixels, top-left origin).
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return m_rect; }
  bool isTextureRectRotated() const { return m_rectRotated; }
  void setDisplayFrame(SpriteFrame* frame);
  bool isFrameDisplayed(const SpriteFrame* frame) const;
  // A new frame describing what is shown now (autoreleased).
  SpriteFrame* displayFrame() const;

  void setFlipX(bool flip) { m_flipX = flip; }
  void setFlipY(bool flip) { m_flipY = flip; }
  bool isFlipX() const { return m_flipX; }
  bool isFlipY() const { return m_flipY; }
  void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
  const BlendFunc& getBlendFunc() const { return m_blend; }

  void draw(Renderer& renderer) override;
  // The quad draw() would hand over for a given world transform.
  bool makeQuad(const AffineTransform& world, struct Quad& out) const;

 protected:
  Texture2D* m_texture = nullptr;
  Rect m_rect;
  bool m_rectRotated = false;
  Vec2 m_offset;  // trim offset of a sheet frame
  bool m_flipX = false, m_flipY = false;
  BlendFunc m_blend;
};

// SpriteBatchNode: groups sprites of one texture (drawn like any children
// here; kept for the code that builds them).
class SpriteBatchNode : public Node {
 public:
  static SpriteBatchNode* create(const std::string& file, unsigned int capacity = 29);
  static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = 29);
  ~SpriteBatchNode() override;
  Texture2D* getTexture() const { return m_texture; }

 private:
  Texture2D* m_texture = nullptr;
};

}  // namespace engine
