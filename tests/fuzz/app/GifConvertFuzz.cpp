// Web pictures as a server might send them: any bytes given to the GIF
// conversion never crash or read past the colour map, and a converted
// picture is a JPEG of at most the bounded canvas.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../FuzzTempDir.h"
#include "app/GifUtil.h"
#include "engine/Image.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  const std::string& dir = zr::fuzz::tempDir();
  const std::string in = dir + "/in.gif", out = dir + "/out.jpg";
  FILE* f = std::fopen(in.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::remove(out.c_str());
  if (GifUtil::convertToJpg(in.c_str(), out.c_str())) {
    engine::Image image;
    if (!image.initWithImageFile(out) || image.getWidth() > GifUtil::kMaxSide || image.getHeight() > GifUtil::kMaxSide)
      std::abort();
  }
  return 0;
}
