// GifUtil: the GIF test and the conversion of a GIF's first image into a
// JPEG file, for web pictures the engine cannot show as GIFs. The canvas is
// bounded and every colour index checked, so a hostile file costs neither
// memory nor reads past its colour map.
#pragma once

class GifUtil {
 public:
  static constexpr int kMaxSide = 4096;
  static constexpr long kMaxPixels = 4096L * 4096L;

  static bool isGifImg(const unsigned char* data, unsigned long length);
  // False (nothing written) for a file that is not a readable GIF, has no
  // image or colour map, or whose screen is past the bounds.
  static bool convertToJpg(const char* gifPath, const char* jpegPath);
};
