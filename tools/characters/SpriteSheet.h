// SpriteSheet: the build tool's sprite sheets: simple shapes drawn in code
// (discs, rings, stars, bars, frames, sparkles, a soft glow band and halo,
// a card figure, a flag on its pole), packed in rows into
// one picture, with a format-2 plist naming each frame. One frame of every
// sheet is stored rotated and one trimmed, as sheet packers write them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zrtools {

enum class Shape { Disc, Ring, Star, Bar, Square, Check, Arrow, Spark, Glow, Halo, Figure, Flag, Jewel };

struct FrameSpec {
  std::string name;
  Shape shape;
  int w, h;
  uint8_t r, g, b;
};

// Writes <folder>/<stem>.png and <folder>/<stem>.plist; false on a write failure.
bool writeSheet(const std::string& folder, const std::string& stem, const std::vector<FrameSpec>& frames);
// One shape as a picture of its own (the card figures under card/fight/).
bool writePicture(const std::string& path, const FrameSpec& frame);

}  // namespace zrtools
