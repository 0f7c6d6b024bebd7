// CharacterWriter: the build tool's own model of a character file (plists,
// animations, layers, keys) and its two encodings, the binary "CHR" format
// (any version byte) and the XML format, written from the same model so the
// sample files of both kinds describe the same characters.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zrtools {

struct Curve {
  float x1 = 0.42f, y1 = 0, x2 = 0.58f, y2 = 1;
};

struct Key {
  int type = 1;  // 0 none, 1 image, 2 nested animation
  std::string content;
  int time = 0;
  bool inherit = true;
  float cx = 0, cy = 0, sx = 1, sy = 1, kx = 0, ky = 0, rot = 0, tx = 0, ty = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  std::string event;
  int mode = 0;  // 0 hold, 1 linear, 2 one curve, 3 six curves
  Curve curves[6];  // center, scale, skew, rotation, translation, colour
};

struct Layer {
  std::string name;
  std::vector<Key> keys;
};

struct Animation {
  std::string name;
  int length = 30;
  std::vector<Layer> layers;
};

struct Character {
  std::string stem;  // file stem under animation/
  int version = 3;
  std::vector<std::string> plists;
  std::vector<Animation> animations;
};

std::vector<uint8_t> encodeBinary(const Character& c);
std::string encodeXml(const Character& c);

}  // namespace zrtools
