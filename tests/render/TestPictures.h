// Small pictures and quads the renderer tests draw: a texture made from a
// function of each texel's place, and an upright quad over a rectangle with
// the whole texture on it, its top row at the top.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace zr::test {

// x from the left, y from the top row.
inline engine::Texture2D* makeTexture(int w, int h, const std::function<engine::Color4B(int x, int y)>& pixel) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      engine::Color4B c = pixel(x, y);
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  engine::Texture2D* t = engine::Texture2D::create();
  t->initWithData(px.data(), w, h);
  return t;
}

// World rectangle (x0, y0)-(x1, y1), y up; white vertex colour.
inline engine::Quad uprightQuad(float x0, float y0, float x1, float y1, engine::Texture2D* texture,
                                engine::BlendFunc blend = engine::BlendFunc{}) {
  engine::Quad q;
  q.bl = engine::Vec2(x0, y0);
  q.br = engine::Vec2(x1, y0);
  q.tl = engine::Vec2(x0, y1);
  q.tr = engine::Vec2(x1, y1);
  q.setTextureCoords(0, 0, 1, 1);
  q.texture = texture;
  q.color = engine::Color4B(255, 255, 255, 255);
  q.blend = blend;
  return q;
}

}  // namespace zr::test
