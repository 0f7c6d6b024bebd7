// SoftwareRenderer: draws quads into an RGBA framebuffer in memory, one
// pixel per design point: texture sampling (nearest texel), the grayscale,
// dark and mask programs, the vertex colour, the blend function and the
// clip rectangles of scroll and clipping panels. Deterministic, so a frame
// can be compared with a reference picture.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

class Image;

class SoftwareRenderer : public Renderer {
 public:
  SoftwareRenderer(int width, int height);

  void clear(const Color4B& color);
  void drawQuad(const Quad& quad) override;
  void pushClip(const Rect& worldRect) override;
  void popClip() override;

  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  // Top row first, straight RGBA.
  const std::vector<uint8_t>& pixels() const { return m_pixels; }
  Color4B pixelAt(int x, int yFromTop) const;
  // A new image of the framebuffer (autoreleased).
  Image* newImage() const;

 private:
  // The plain program with alpha or premultiplied-alpha blending, in integers.
  void drawQuadPlain(const Quad& quad);
  // Every other program and blend, in floats.
  void drawQuadGeneral(const Quad& quad);
  // A quad's two edges from its bottom-left corner, their cross product and
  // the pixels its bounding box covers within the clip (end bounds excluded).
  struct QuadBox {
    Vec2 e1, e2;
    float det = 0;
    int px0 = 0, px1 = 0, py0 = 0, py1 = 0;
  };
  // false when the quad is degenerate or covers no pixel.
  bool quadBox(const Quad& quad, QuadBox& box) const;
  // Calls shade(s, t, pixel) for each pixel centre inside the quad and the
  // clip, s and t its place across the quad's two edges.
  template <typename Shade>
  void drawSpans(const QuadBox& box, const Quad& q, Shade shade);

  int m_width, m_height;
  std::vector<uint8_t> m_pixels;
  std::vector<Rect> m_clips;
  std::vector<int> m_columns;  // an upright quad's texel offset per column, -1 outside
};

}  // namespace engine
