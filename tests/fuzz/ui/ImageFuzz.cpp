// Pictures (PNG, JPEG) from packages and downloads: decode or refuse.
#include <cstddef>
#include <cstdint>

#include "engine/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Image image;
  if (image.initWithImageData(data, size)) {
    volatile int w = image.getWidth();
    (void)w;
  }
  return 0;
}
