#include "engine/Renderer.h"

namespace engine {

Quad Quad::forRect(const AffineTransform& t, float x1, float y1, float x2, float y2) {
  Quad q;
  q.bl = t.apply(Vec2(x1, y1));
  q.br = t.apply(Vec2(x2, y1));
  q.tl = t.apply(Vec2(x1, y2));
  q.tr = t.apply(Vec2(x2, y2));
  return q;
}

void Quad::setTextureCoords(float left, float top, float right, float bottom) {
  uvBl = Vec2(left, bottom);
  uvBr = Vec2(right, bottom);
  uvTl = Vec2(left, top);
  uvTr = Vec2(right, top);
}

}  // namespace engine
