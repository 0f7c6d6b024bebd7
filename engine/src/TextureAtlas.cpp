/*
 * Collects quads that share one texture, up to a set capacity, and sends them to the renderer one
 * by one in the order added, with corners moved to world space.
 */
#include "engine/TextureAtlas.h"

#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

TextureAtlas* TextureAtlas::createWithTexture(Texture2D* texture, size_t capacity) {
  auto* atlas = new TextureAtlas;
  atlas->setTexture(texture);
  atlas->resizeCapacity(capacity);
  atlas->autorelease();
  return atlas;
}

TextureAtlas::~TextureAtlas() { safeRelease(m_texture); }

void TextureAtlas::setTexture(Texture2D* texture) { safeAssign(m_texture, texture); }

void TextureAtlas::resizeCapacity(size_t capacity) {
  m_capacity = capacity;
  // Shrinking drops the quads added last. The reserve that follows lets appendQuad fill up to the
  // capacity without reallocating.
  if (m_quads.size() > capacity) m_quads.resize(capacity);
  m_quads.reserve(capacity);
}

bool TextureAtlas::appendQuad(const V3F_C4B_T2F_Quad& quad) {
  // A full atlas refuses the quad instead of growing; the caller must raise the capacity first.
  if (m_quads.size() >= m_capacity) return false;
  m_quads.push_back(quad);
  return true;
}

void TextureAtlas::drawQuads(Renderer& renderer, const AffineTransform& toWorld, const BlendFunc& blend,
                             ShaderProgram* program) const {
  // One Quad serves the whole loop: the shared fields are set once, and each pass overwrites the
  // corners, texture coordinates and colour.
  Quad q;
  q.texture = m_texture;
  q.blend = blend;
  q.program = program;
  for (const V3F_C4B_T2F_Quad& v : m_quads) {
    q.tl = toWorld.apply(Vec2(v.tl.x, v.tl.y));
    q.bl = toWorld.apply(Vec2(v.bl.x, v.bl.y));
    q.tr = toWorld.apply(Vec2(v.tr.x, v.tr.y));
    q.br = toWorld.apply(Vec2(v.br.x, v.br.y));
    q.uvTl = Vec2(v.tl.u, v.tl.v);
    q.uvBl = Vec2(v.bl.u, v.bl.v);
    q.uvTr = Vec2(v.tr.u, v.tr.v);
    q.uvBr = Vec2(v.br.u, v.br.v);
    q.color = v.tl.colors;
    renderer.drawQuad(q);
  }
}

}  // namespace engine
