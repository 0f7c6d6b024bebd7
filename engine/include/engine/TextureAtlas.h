// TextureAtlas: a growable run of textured quads on one texture, kept in a
// node's own space and handed to the renderer in one go; nodes that draw many
// pieces of one picture (animated characters) batch their quads here.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Renderer;
class ShaderProgram;
class Texture2D;

// One corner: position (z kept for the quad layout, unused in 2D), colour, texture coordinates.
struct V3F_C4B_T2F {
  float x = 0, y = 0, z = 0;
  Color4B colors;
  float u = 0, v = 0;
};

struct V3F_C4B_T2F_Quad {
  V3F_C4B_T2F tl, bl, tr, br;
};

class TextureAtlas : public Ref {
 public:
  // Null without a texture is fine: the texture can be set later.
  static TextureAtlas* createWithTexture(Texture2D* texture, size_t capacity);
  ~TextureAtlas() override;

  Texture2D* getTexture() const { return m_texture; }
  void setTexture(Texture2D* texture);
  size_t getCapacity() const { return m_capacity; }
  size_t getTotalQuads() const { return m_quads.size(); }
  const V3F_C4B_T2F_Quad* getQuads() const { return m_quads.data(); }
  // Keeps the quads that fit; the capacity is a promise of room, not a cap on memory.
  void resizeCapacity(size_t capacity);
  // False when the atlas is full.
  bool appendQuad(const V3F_C4B_T2F_Quad& quad);
  void removeAllQuads() { m_quads.clear(); }

  // Every quad, mapped by the node-to-world transform, as one renderer quad
  // coloured by its top-left corner.
  void drawQuads(Renderer& renderer, const AffineTransform& toWorld, const BlendFunc& blend,
                 ShaderProgram* program) const;

 private:
  Texture2D* m_texture = nullptr;
  size_t m_capacity = 0;
  std::vector<V3F_C4B_T2F_Quad> m_quads;
};

}  // namespace engine
