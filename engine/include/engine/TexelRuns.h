// TexelRuns: a picture's rows as runs of opaque texels and of partly clear
// ones, fully clear texels left out, so a renderer copies what covers, blends
// what shows through and skips the rest. A row is scanned the first time it is
// asked for.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class TexelRuns {
 public:
  struct Run {
    int begin, end;  // texel columns [begin, end)
    bool opaque;     // every texel's alpha 255, else every texel's alpha 1..254
  };

  // Straight RGBA, top row first; the texels must outlive this object.
  TexelRuns(const uint8_t* rgba, int width, int height);

  // Row y's runs from left to right (y < 0 or beyond the picture: none).
  const std::vector<Run>& row(int y);

 private:
  const uint8_t* m_rgba;
  int m_width;
  std::vector<std::vector<Run>> m_rows;
  std::vector<bool> m_scanned;
};

}  // namespace engine
