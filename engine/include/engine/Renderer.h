// Renderer: what the scene graph draws into. Each frame the director visits
// the running scene; drawable nodes hand the renderer textured quads in world
// coordinates, and clipping nodes push and pop world-space clip rectangles.
// The base class draws nothing, so a headless frame only computes transforms.
#pragma once
#include <cstddef>

#include "engine/Geometry.h"

namespace engine {

class Texture2D;
class ShaderProgram;

struct Quad {
  // Corners in world space: bottom-left, bottom-right, top-left, top-right.
  Vec2 bl, br, tl, tr;
  // Texture coordinates of the same corners in 0..1, v = 0 at the image's top row.
  Vec2 uvBl, uvBr, uvTl, uvTr;
  Texture2D* texture = nullptr;  // null: a solid colour quad
  Color4B color;                 // vertex colour, alpha already includes the node's opacity
  BlendFunc blend;
  ShaderProgram* program = nullptr;  // null: the plain textured program

  // The quad over the node-space rectangle (x1, y1)-(x2, y2), y up, its
  // corners taken to world space by t; everything else as default.
  static Quad forRect(const AffineTransform& t, float x1, float y1, float x2, float y2);
  // The texture's part from left to right and top to bottom (0..1, v = 0 at
  // the top row) on the quad's corners, unrotated.
  void setTextureCoords(float left, float top, float right, float bottom);
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void drawQuad(const Quad& quad) { ++m_quadCount; }
  virtual void pushClip(const Rect& worldRect) {}
  virtual void popClip() {}
  // Quads handed over since the last reset (what a frame drew, for tests).
  size_t quadCount() const { return m_quadCount; }
  void resetCounters() { m_quadCount = 0; }

 protected:
  size_t m_quadCount = 0;
};

}  // namespace engine
