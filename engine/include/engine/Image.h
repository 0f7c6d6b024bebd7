// Image: a decoded picture as straight (not premultiplied) RGBA, 8 bits per
// channel, top row first. Reads PNG and JPEG by content, writes PNG or JPEG
// by the file name's extension.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Image : public Ref {
 public:
  enum class Format { Unknown, Png, Jpeg };

  static Image* create();
  // False on an unknown format or a damaged file; the image is then empty.
  bool initWithImageData(const unsigned char* data, size_t length);
  bool initWithImageFile(const std::string& name);
  bool initWithRawData(const unsigned char* rgba, int width, int height);
  // ".jpg"/".jpeg" write JPEG (alpha dropped), anything else PNG.
  bool saveToFile(const std::string& path) const;
  bool saveToFile(const std::string& path, Format format) const;

  static Format detectFormat(const unsigned char* data, size_t length);
  // The size in a PNG file's header, without decoding: true only for a whole
  // file (signature, a valid header first, every chunk inside the bytes with
  // its checksum right, image data, the end chunk) within the size limit. A
  // truncated or damaged file is refused here; only a forged compressed
  // stream with right checksums can still fail to decode.
  static bool readPngSize(const unsigned char* data, size_t length, int& width, int& height);

  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  const std::vector<uint8_t>& getData() const { return m_data; }
  std::vector<uint8_t>& data() { return m_data; }
  Color4B getPixel(int x, int y) const;

 private:
  bool decodePng(const unsigned char* data, size_t length);
  bool decodeJpeg(const unsigned char* data, size_t length);
  bool writePng(const std::string& path) const;
  bool writeJpeg(const std::string& path, int quality) const;

  int m_width = 0, m_height = 0;
  std::vector<uint8_t> m_data;
};

}  // namespace engine
