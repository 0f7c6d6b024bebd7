// Texture2D: a picture ready to draw. The software renderer samples its
// pixels (straight RGBA, top row first); the memory it counts for is
// bits per pixel x width x height / 8.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/TexelRuns.h"

namespace engine {

class Image;

class Texture2D : public Ref {
 public:
  static Texture2D* create();
  bool initWithImage(const Image* image);
  bool initWithData(const uint8_t* rgba, int width, int height);

  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }
  Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
  unsigned int getBitsPerPixel() const { return 32; }
  size_t getMemoryBytes() const { return static_cast<size_t>(m_width) * m_height * getBitsPerPixel() / 8; }
  const std::vector<uint8_t>& getData() const { return m_data; }
  // Nearest texel for texture coordinates in 0..1 (clamped).
  Color4B sample(float u, float v) const;
  // Its rows as runs of opaque and partly clear texels, worked out on first
  // use and kept until the pixels change (the software renderer's copies).
  TexelRuns& getTexelRuns() const;
  const std::string& getKey() const { return m_key; }
  void setKey(const std::string& key) { m_key = key; }

 private:
  int m_width = 0, m_height = 0;
  std::vector<uint8_t> m_data;
  std::string m_key;
  mutable std::unique_ptr<TexelRuns> m_runs;
};

}  // namespace engine
