// The word tags the asset build letters (server states, "new" and claim
// marks, win and loss marks, battle status words, card kinds, the skip word,
// the town's icons, the activity pictures, the enemy-view and friend-delete
// buttons, information buttons, the login notice pictures, the ladder rules'
// banner):
// each picture carries its word in the word's colour, whole inside the
// plate's border and centred on it. A blank plate, a word cut at the plate's
// edge or one pushed off the middle fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "WordPlates.h"
#include "engine/Image.h"
#include "engine/Geometry.h"
#include "support/TestDirs.h"

namespace {

using engine::Color3B;
using engine::Color4B;

// The shape of the asset build's lettered plate list.
struct Plate {
  const char* name;
  int w, h;
  Color4B fill, border;
  int radius;
};

struct LetteredPlate {
  Plate plate;
  const char* text;
  int size;
  Color3B colour;
  Color4B outline{0, 0, 0, 0};
  int offsetX = 0;
};

const LetteredPlate kWords[] = {ZR_WORD_PLATES};

// The plate's border: a 3-pixel ring along its rounded outline. Its colour
// may be the word's, so the word is looked for inside it.
bool onBorder(const Plate& p, int x, int y) {
  if (p.border.a == 0) return false;
  const float cx = std::max(0.0f, std::max(p.radius - (x + 0.5f), (x + 0.5f) - (p.w - p.radius)));
  const float cy = std::max(0.0f, std::max(p.radius - (y + 0.5f), (y + 0.5f) - (p.h - p.radius)));
  const float d = std::sqrt(cx * cx + cy * cy);
  return x < 3 || y < 3 || x >= p.w - 3 || y >= p.h - 3 || (p.radius > 0 && d > p.radius - 3);
}

void PrintTo(const LetteredPlate& word, std::ostream* os) { *os << word.plate.name; }

class WordPlates : public ::testing::TestWithParam<LetteredPlate> {};

TEST_P(WordPlates, CarryTheirWordWholeAndCentred) {
  const LetteredPlate& word = GetParam();
  const Plate& p = word.plate;
  engine::Image image;
  const std::string path = zr::test::binaryDir() + "/assets/" + p.name;
  ASSERT_TRUE(image.initWithImageFile(path)) << path;
  ASSERT_EQ(image.getWidth(), p.w);
  ASSERT_EQ(image.getHeight(), p.h);
  const int ring = p.border.a > 0 ? 3 : 0;
  int inked = 0, left = p.w, right = -1, top = p.h, bottom = -1;
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      if (onBorder(p, x, y)) continue;
      const Color4B c = image.getPixel(x, y);
      const int d = std::max({std::abs(c.r - word.colour.r), std::abs(c.g - word.colour.g),
                              std::abs(c.b - word.colour.b)});
      if (c.a < 128 || d > 40) continue;
      ++inked;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GT(inked, p.w * p.h / 50) << p.name << " carries no word";
  // A pixel clear of the ring on every side: nothing of the word was cut off.
  EXPECT_GT(left, ring) << p.name;
  EXPECT_LT(right, p.w - 1 - ring) << p.name;
  EXPECT_GT(top, ring) << p.name;
  EXPECT_LT(bottom, p.h - 1 - ring) << p.name;
  EXPECT_NEAR((left + right) / 2.0, (p.w - 1) / 2.0 + word.offsetX, 3.0) << p.name;
  EXPECT_NEAR((top + bottom) / 2.0, (p.h - 1) / 2.0, 3.0) << p.name;
}

std::string plateName(const ::testing::TestParamInfo<LetteredPlate>& info) {
  std::string name = info.param.plate.name;
  name = name.substr(name.find('/') + 1);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Generated, WordPlates, ::testing::ValuesIn(kWords), plateName);

}  // namespace
