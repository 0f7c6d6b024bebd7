/*
 * Stores RGBA pixels, either copied in at once or kept as PNG bytes until first needed. getData
 * does the decoding, and both sample and getTexelRuns go through it. A non-empty m_png means the
 * pixels are still to be decoded, so each init method clears the other form.
 */
#include "engine/Texture2D.h"

#include <cmath>

#include "engine/Image.h"
#include "engine/Log.h"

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
  m_png.clear();
  // The runs point into the old pixels and must go when those are replaced.
  m_runs.reset();
  return true;
}

bool Texture2D::initWithPngFile(std::vector<uint8_t>&& bytes) {
  int width = 0, height = 0;
  // Only the size is read here, so a damaged picture can pass and fail later in decodePixels.
  if (!Image::readPngSize(bytes.data(), bytes.size(), width, height)) return false;
  m_width = width;
  m_height = height;
  m_data.clear();
  m_png = std::move(bytes);
  m_runs.reset();
  return true;
}

const std::vector<uint8_t>& Texture2D::getData() const {
  if (!m_png.empty()) decodePixels();
  return m_data;
}

void Texture2D::decodePixels() const {
  Image image;
  const size_t size = static_cast<size_t>(m_width) * m_height * 4;
  // The decoded size must match the stored one, because sample and the texel runs index the pixels
  // by m_width and m_height.
  if (image.initWithImageData(m_png.data(), m_png.size()) && image.getWidth() == m_width &&
      image.getHeight() == m_height) {
    m_data = std::move(image.data());
  } else {
    logTag("Texture2D", "cannot decode picture %s: drawn clear", m_key.c_str());
    m_data.assign(size, 0);
  }
  // Swapping with an empty vector frees the memory, and the empty m_png prevents a second decode,
  // also after a failure.
  std::vector<uint8_t>().swap(m_png);
}

TexelRuns& Texture2D::getTexelRuns() const {
  if (!m_runs) m_runs = std::make_unique<TexelRuns>(getData().data(), m_width, m_height);
  return *m_runs;
}

Color4B Texture2D::sample(float u, float v) const {
  if (m_width <= 0 || m_height <= 0) return Color4B(0, 0, 0, 0);
  const std::vector<uint8_t>& data = getData();
  // Clamped as floats first: a coordinate beyond the int range (or NaN) must
  // not reach the conversion.
  float fx = std::floor(u * m_width), fy = std::floor(v * m_height);
  int x = fx > 0 ? (fx < m_width ? static_cast<int>(fx) : m_width - 1) : 0;
  // With a height of 4, v = 1.0 gives fy = 4 and is held to row 3; NaN fails the first test and
  // gives row 0.
  int y = fy > 0 ? (fy < m_height ? static_cast<int>(fy) : m_height - 1) : 0;
  const uint8_t* p = &data[(static_cast<size_t>(y) * m_width + x) * 4];
  return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
