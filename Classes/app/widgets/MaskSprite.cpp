/*
 * Draws one textured quad through a shader that takes a second texture as a mask. The init and
 * load calls set the picture and then choose the program again, so that it agrees with the mask
 * flag. Drawing hands the mask to the program just before the quad goes out. The sprite holds its
 * own reference to the mask until it is replaced or the sprite is destroyed.
 */
#include "app/widgets/MaskSprite.h"

#include "engine/Renderer.h"
#include "engine/ShaderCache.h"
#include "engine/ShaderProgram.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

MaskSprite* MaskSprite::create() {
  auto* sprite = new MaskSprite;
  if (sprite->init()) {
    sprite->autorelease();
    return sprite;
  }
  delete sprite;
  return nullptr;
}

MaskSprite::~MaskSprite() {
  if (m_maskTexture) m_maskTexture->release();
}

void MaskSprite::setMask(const char* mask) {
  Texture2D* texture = mask && *mask ? TextureCache::getInstance()->addImage(mask) : nullptr;
  // The new texture is retained before the old one is released: the same path may yield the same
  // texture, which the release could otherwise free.
  if (texture) texture->retain();
  if (m_maskTexture) m_maskTexture->release();
  m_maskTexture = texture;
}

void MaskSprite::selectProgram() {
  const char* key = m_maskEnabled ? ShaderCache::kControlSwitch : ShaderCache::kPositionTextureColor;
  setShaderProgram(ShaderCache::getInstance()->programForKey(key));
}

bool MaskSprite::initWithFileAndMask(const char* file, const char* mask) {
  // An empty picture is the usual start: the screen loads one later.
  if (file && *file) {
    // A file that fails to load falls back to the plain init, and the method still returns true.
    if (!initWithFile(file)) init();
  } else {
    init();
  }
  setMask(mask);
  m_maskEnabled = true;
  selectProgram();
  return true;
}

bool MaskSprite::initWithTextureAndMask(Texture2D* texture, const char* mask) {
  if (!texture || !initWithTexture(texture)) init();
  setMask(mask);
  m_maskEnabled = true;
  selectProgram();
  return true;
}

// Null leaves the current picture alone, while an empty path or a failed load clears it.
void MaskSprite::loadTextureFile(const char* file) {
  if (!file) return;
  Texture2D* texture = *file ? TextureCache::getInstance()->addImage(file) : nullptr;
  if (texture) {
    initWithTexture(texture);
  } else {
    setTexture(nullptr);
  }
  selectProgram();
}

void MaskSprite::loadTexture(Texture2D* texture) {
  if (!texture) return;
  initWithTexture(texture);
  selectProgram();
}

void MaskSprite::setMaskEnabled(bool on) {
  m_maskEnabled = on;
  selectProgram();
}

void MaskSprite::draw(Renderer& renderer) {
  // This holds with masking switched off too: a sprite without a mask texture stays blank.
  if (!m_texture || !m_maskTexture) return;
  Quad q;
  if (!makeQuad(m_worldTransform, q)) return;
  // The program is shared by every masked sprite: bind this one's mask for
  // this quad, as a texture unit would be bound before the draw call.
  if (m_maskEnabled && q.program) q.program->setUniformTexture("u_mask", m_maskTexture);
  renderer.drawQuad(q);
}
