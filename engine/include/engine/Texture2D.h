// Texture2D: a picture ready to draw. The software renderer samples its
// pixels (straight RGBA, top row first); the memory it counts for is
// bits per pixel x width x height / 8. A texture made from a PNG file knows
// its size from the file's header and decodes its pixels when they are first
// asked for: a layer built but not yet shown costs no decoding.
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
  // Keeps a PNG file's bytes and takes its size from the header; false (and
  // the bytes left to the caller) when the file is not a whole PNG
  // (Image::readPngSize).
  bool initWithPngFile(std::vector<uint8_t>&& bytes);

  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }
  Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
  unsigned int getBitsPerPixel() const { return 32; }
  size_t getMemoryBytes() const { return static_cast<size_t>(m_width) * m_height * getBitsPerPixel() / 8; }
  const std::vector<uint8_t>& getData() const;
  // Whether the pixels are decoded (or were given as pixels).
  bool hasPixels() const { return m_png.empty(); }
  // Nearest texel for texture coordinates in 0..1 (clamped).
  Color4B sample(float u, float v) const;
  // Its rows as runs of opaque and partly clear texels, worked out on first
  // use and kept until the pixels change (the software renderer's copies).
  TexelRuns& getTexelRuns() const;
  const std::string& getKey() const { return m_key; }
  void setKey(const std::string& key) { m_key = key; }

 private:
  // Decodes the kept PNG once; a stream that fails to inflate leaves the
  // texture clear at its size, logged, so callers never see a short buffer.
  void decodePixels() const;

  int m_width = 0, m_height = 0;
  mutable std::vector<uint8_t> m_data;
  // The PNG file until its pixels are decoded; empty afterwards.
  mutable std::vector<uint8_t> m_png;
  std::string m_key;
  mutable std::unique_ptr<TexelRuns> m_runs;
};

}  // namespace engine
