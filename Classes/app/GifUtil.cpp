/*
 * Reads a GIF's records in file order through one giflib handle, draws the first image onto a
 * canvas of colour indices as large as the GIF's screen, then maps the indices to opaque RGBA for
 * the engine to save as JPEG. readImage() has to run straight after the image descriptor is read,
 * since giflib then hands out that image's rows. Later images are not read.
 */
#include "app/GifUtil.h"

#include <gif_lib.h>

#include <cstring>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"

namespace {
constexpr const char* kTag = "GifUtil";

// Closes the handle on every return of convertToJpg(); a null one, from a failed open, is skipped.
struct GifCloser {
  GifFileType* gif;
  ~GifCloser() {
    if (gif) DGifCloseFile(gif, nullptr);
  }
};

bool readImage(GifFileType* gif, std::vector<GifByteType>& canvas) {
  const GifImageDesc& d = gif->Image;
  const int sw = gif->SWidth, sh = gif->SHeight;
  const bool inside = d.Left >= 0 && d.Top >= 0 && d.Width > 0 && d.Height > 0 && d.Left + d.Width <= sw &&
                      d.Top + d.Height <= sh;
  std::vector<GifByteType> row(static_cast<size_t>(d.Width > 0 ? d.Width : 1));
  auto readRow = [&](int y) {
    if (DGifGetLine(gif, row.data(), d.Width) != GIF_OK) return false;
    // Canvas rows are sw wide, not d.Width: on a screen 100 wide, row 2 of an image at Left 10,
    // Top 5 starts at (5 + 2) * 100 + 10 = 710.
    if (inside) std::memcpy(&canvas[static_cast<size_t>(d.Top + y) * sw + d.Left], row.data(), row.size());
    return true;
  };
  if (!inside) return true;  // an image outside the screen leaves the background
  if (d.Interlace) {
    // Interlaced rows arrive in four passes; for a height of 10 they are 0 8, then 4, then 2 6,
    // then 1 3 5 7 9.
    static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < d.Height; y += kStep[pass]) {
        if (!readRow(y)) return false;
      }
    }
  } else {
    for (int y = 0; y < d.Height; ++y) {
      if (!readRow(y)) return false;
    }
  }
  return true;
}
}  // namespace

bool GifUtil::isGifImg(const unsigned char* data, unsigned long length) {
  return data && length >= 5 && std::memcmp(data, "GIF8", 4) == 0;
}

bool GifUtil::convertToJpg(const char* gifPath, const char* jpegPath) {
  if (!gifPath || !jpegPath) return false;
  int err = 0;
  GifCloser file{DGifOpenFileName(gifPath, &err)};
  GifFileType* gif = file.gif;
  if (!gif) return false;
  const int sw = gif->SWidth, sh = gif->SHeight;
  // The sides are tested first, so the pixel product cannot overflow and the canvas is sized from
  // accepted numbers.
  if (sw <= 0 || sh <= 0 || sw > kMaxSide || sh > kMaxSide || static_cast<long>(sw) * sh > kMaxPixels) {
    engine::logTag(kTag, "%s: screen %dx%d past the bounds", gifPath, sw, sh);
    return false;
  }
  std::vector<GifByteType> canvas(static_cast<size_t>(sw) * sh, static_cast<GifByteType>(gif->SBackGroundColor));
  bool haveImage = false;
  for (GifRecordType type = UNDEFINED_RECORD_TYPE; !haveImage && type != TERMINATE_RECORD_TYPE;) {
    if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) != GIF_OK || !readImage(gif, canvas)) return false;
      haveImage = true;
    } else if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      // The reader cannot go on past an unreadable extension: the
      // conversion ends there.
      if (DGifGetExtension(gif, &code, &ext) != GIF_OK) {
        engine::logTag(kTag, "%s: unreadable extension", gifPath);
        return false;
      }
      // The extension's blocks have to be read to their end, a null ext, before the next record
      // can be asked for.
      while (ext) {
        if (DGifGetExtensionNext(gif, &ext) != GIF_OK) return false;
      }
    }
  }
  if (!haveImage) return false;
  const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
  if (!map || !map->Colors || map->ColorCount <= 0) return false;
  std::vector<unsigned char> rgba(canvas.size() * 4);
  for (size_t i = 0; i < canvas.size(); ++i) {
    // An index past the map (the background index, or a damaged file) is
    // drawn in the map's first colour instead of reading past it.
    const int index = canvas[i] < map->ColorCount ? canvas[i] : 0;
    const GifColorType& c = map->Colors[index];
    rgba[i * 4] = c.Red;
    rgba[i * 4 + 1] = c.Green;
    rgba[i * 4 + 2] = c.Blue;
    rgba[i * 4 + 3] = 255;
  }
  engine::Image image;
  return image.initWithRawData(rgba.data(), sw, sh) && image.saveToFile(jpegPath, engine::Image::Format::Jpeg);
}
