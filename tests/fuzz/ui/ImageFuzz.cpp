// Pictures (PNG, JPEG) from packages and downloads: decode or refuse. The
// PNG header check that lets a texture decode later must accept only files
// whose size it reports right, and never read past the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Image image;
  const bool decoded = image.initWithImageData(data, size);
  if (decoded) {
    volatile int w = image.getWidth();
    (void)w;
  }
  int width = 0, height = 0;
  if (engine::Image::readPngSize(data, size, width, height) && decoded &&
      (width != image.getWidth() || height != image.getHeight())) {
    std::abort();
  }
  return 0;
}
