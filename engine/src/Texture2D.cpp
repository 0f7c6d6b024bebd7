#include "engine/Texture2D.h"

#include <cmath>

#include "engine/Image.h"

namespace engine {

Texture2D* Texture2D::create() {
  auto* t = new Texture2D;
  t->autorelease();
  return t;
}

bool Texture2D::initWithImage(const Image* image) {
  if (!image || image->getWidth() <= 0) return false;
  return initWithData(image->getData().data(), image->getWidth(), image->getHeight());
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return false;
  m_width = width;
  m_height = height;
  m_data.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
  m_runs.reset();
  return true;
}

TexelRuns& Texture2D::getTexelRuns() const {
  if (!m_runs) m_runs = std::make_unique<TexelRuns>(m_data.data(), m_width, m_height);
  return *m_runs;
}

Color4B Texture2D::sample(float u, float v) const {
  if (m_width <= 0 || m_height <= 0) return Color4B(0, 0, 0, 0);
  // Clamped as floats first: a coordinate beyond the int range (or NaN) must
  // not reach the conversion.
  float fx = std::floor(u * m_width), fy = std::floor(v * m_height);
  int x = fx > 0 ? (fx < m_width ? static_cast<int>(fx) : m_width - 1) : 0;
  int y = fy > 0 ? (fy < m_height ? static_cast<int>(fy) : m_height - 1) : 0;
  const uint8_t* p = &m_data[(static_cast<size_t>(y) * m_width + x) * 4];
  return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
