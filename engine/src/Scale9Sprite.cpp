#include "engine/Scale9Sprite.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
  Scale9Sprite* s = createWithTexture(TextureCache::getInstance()->addImage(file), capInsets);
  if (s) s->m_file = file;
  return s;
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& capInsets) {
  if (!texture) return nullptr;
  auto* s = new Scale9Sprite;
  safeAssign(s->m_texture, texture);
  s->m_originalSize = texture->getContentSize();
  s->setCapInsets(capInsets);
  s->setContentSize(s->m_originalSize);
  s->autorelease();
  return s;
}

Scale9Sprite::Scale9Sprite() {
  m_anchorPoint = Vec2(0.5f, 0.5f);
  m_cascadeOpacity = true;
  m_cascadeColor = true;
}

Scale9Sprite::~Scale9Sprite() { safeRelease(m_texture); }

void Scale9Sprite::setCapInsets(const Rect& insets) {
  if (insets.size.width <= 0 || insets.size.height <= 0) {
    m_insets = Rect(m_originalSize.width / 3, m_originalSize.height / 3, m_originalSize.width / 3,
                    m_originalSize.height / 3);
  } else {
    m_insets = insets;
  }
}

void Scale9Sprite::draw(Renderer& renderer) {
  if (!m_texture || m_originalSize.width <= 0 || m_originalSize.height <= 0) return;
  float ow = m_originalSize.width, oh = m_originalSize.height;
  // Source columns and rows (texture pixels, rows from the top).
  float sx[4] = {0, m_insets.getMinX(), m_insets.getMaxX(), ow};
  float sy[4] = {0, m_insets.getMinY(), m_insets.getMaxY(), oh};
  // Destination columns and rows (node space, rows from the bottom); the
  // corners shrink together when the size is below them.
  float left = sx[1], right = ow - sx[2], top = sy[1], bottom = oh - sy[2];
  float w = m_contentSize.width, h = m_contentSize.height;
  float kx = left + right > w && left + right > 0 ? w / (left + right) : 1;
  float ky = top + bottom > h && top + bottom > 0 ? h / (top + bottom) : 1;
  float dx[4] = {0, left * kx, w - right * kx, w};
  float dy[4] = {h, h - top * ky, bottom * ky, 0};
  const AffineTransform& t = m_worldTransform;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      if (dx[c + 1] <= dx[c] || dy[r] <= dy[r + 1] || sx[c + 1] <= sx[c] || sy[r + 1] <= sy[r]) continue;
      Quad q = Quad::forRect(t, dx[c], dy[r + 1], dx[c + 1], dy[r]);
      q.setTextureCoords(sx[c] / ow, sy[r] / oh, sx[c + 1] / ow, sy[r + 1] / oh);
      q.texture = m_texture;
      q.color = Color4B(m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity);
      q.program = m_shaderProgram;
      renderer.drawQuad(q);
    }
  }
}

}  // namespace engine
