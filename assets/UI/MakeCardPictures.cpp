// Build-time generator of the sample card pictures: for each row
// of the sample card table a portrait (a figure in its class colour on a
// backdrop in its quality colour) in the three sizes the card widgets use,
// and the busts of the speakers the tutorial and the story dialogues show.
// Item icons are the UI asset build's. Nothing here comes from the game's art.
//
// The tables name pictures without an extension, and the engine reads a
// picture by its content, so the files carry the names exactly as written.
//
// Usage: zr_make_card_pictures <output folder> <card table>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

const Rgb kQuality[] = {{90, 90, 90}, {150, 150, 150}, {60, 140, 70}, {50, 100, 190}, {130, 60, 170}, {220, 140, 30}};
const Rgb kClass[] = {{200, 200, 200}, {120, 160, 220}, {220, 90, 70}, {90, 190, 90}, {200, 110, 230}, {250, 230, 140}};

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) out.push_back(cell);
  return out;
}

int number(const std::vector<std::string>& cells, size_t i) {
  return i < cells.size() ? std::atoi(cells[i].c_str()) : 0;
}

bool save(const std::string& path, int w, int h, const std::vector<unsigned char>& px) {
  FileUtils::getInstance()->createDirectory(path.substr(0, path.rfind('/')));
  Image image;
  // Written under a .png name, then moved to the table's own name.
  const std::string temp = path + ".tmp.png";
  if (!image.initWithRawData(px.data(), w, h) || !image.saveToFile(temp)) return false;
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

void put(std::vector<unsigned char>& px, int w, int x, int y, Rgb c, int a) {
  unsigned char* q = &px[(static_cast<size_t>(y) * w + x) * 4];
  q[0] = static_cast<unsigned char>(c.r);
  q[1] = static_cast<unsigned char>(c.g);
  q[2] = static_cast<unsigned char>(c.b);
  q[3] = static_cast<unsigned char>(a);
}

// A standing figure: a round head over a rounded body, lit from the top.
bool portrait(const std::string& path, int w, int h, int quality, int cardClass) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
  const Rgb back = kQuality[quality >= 0 && quality < 6 ? quality : 0];
  const Rgb body = kClass[cardClass >= 0 && cardClass < 6 ? cardClass : 0];
  const float cx = w * 0.5f, headY = h * 0.36f, headR = std::min(w, h) * 0.17f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float t = static_cast<float>(y) / h;
      Rgb c{static_cast<int>(back.r * (1 - 0.5f * t)), static_cast<int>(back.g * (1 - 0.5f * t)),
            static_cast<int>(back.b * (1 - 0.5f * t))};
      const float dx = x - cx, dy = y - headY;
      const bool head = dx * dx + dy * dy < headR * headR;
      const float bodyTop = headY + headR * 1.1f;
      const float half = headR * (1.2f + 1.2f * (y - bodyTop) / (h - bodyTop));
      const bool torso = y > bodyTop && std::fabs(dx) < half;
      if (head) c = {std::min(255, body.r + 40), std::min(255, body.g + 40), std::min(255, body.b + 40)};
      if (torso) c = body;
      put(px, w, x, y, c, 255);
    }
  }
  return save(path, w, h, px);
}

// A speaker's bust for the dialogues: hair behind a face, a neck, a robe with
// a V collar and a clasp, each shape outlined, on a clear background so it
// stands over the screen beside the speech bubble. Drawn from distance
// functions and sampled 3 x 3 per pixel for smooth edges.
struct Bust {
  Rgb skin, hair, robe, trim;
  bool tusks;  // the orc: bare head, tusks over the lip
};

// Distance to an ellipse's edge, negative inside; close enough near the edge.
float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
}

struct Paint {
  float r = 0, g = 0, b = 0, a = 0;
  // A shape of distance d: its outline band, then its fill, over what is there.
  void shape(float d, Rgb fill, float outline = 2.2f) {
    if (d < 0) {
      r = fill.r, g = fill.g, b = fill.b, a = 1;
    } else if (d < outline) {
      r = 50, g = 30, b = 50, a = 1;
    }
  }
  void fill(bool inside, Rgb c) {
    if (inside) r = c.r, g = c.g, b = c.b, a = 1;
  }
};

Paint bustAt(const Bust& k, float w, float h, float x, float y) {
  // Laid out on a 220 x 300 frame, scaled to the picture.
  x *= 220 / w;
  y *= 300 / h;
  Paint p;
  const float cx = 110;
  if (!k.tusks) p.shape(ellipse(x, y, cx, 104, 62, 72), k.hair);
  p.shape(std::max(std::fabs(x - cx) - 15, std::fabs(y - 160) - 25), k.skin);  // neck
  p.shape(ellipse(x, y, cx, 330, 108, 156), k.robe);                            // shoulders
  // The V collar, a trim band around the skin it shows.
  const float v = std::max(172 - y, std::fabs(x - cx) - (216 - y) * 0.58f);
  p.fill(v < 4 && y < 230, k.trim);
  p.fill(v < 0 && y < 230, k.skin);
  p.shape(ellipse(x, y, cx, 252, 10, 10), k.trim);  // clasp
  const float face = ellipse(x, y, cx, 104, 45, 53);
  p.shape(face, k.skin);
  if (face < 0) {
    if (!k.tusks) p.fill(y < 80 + 7 * std::sin((x - 66) * 0.22f), k.hair);  // fringe
    p.fill(ellipse(x, y, 86, 124, 9, 5) < 0 || ellipse(x, y, 134, 124, 9, 5) < 0,
           {std::min(255, k.skin.r + 10), std::max(0, k.skin.g - 40), std::max(0, k.skin.b - 30)});  // cheeks
    const Rgb ink{50, 30, 50};
    for (float ex : {92.f, 128.f}) {
      p.fill(ellipse(x, y, ex, 106, 6.5f, 8.5f) < 0, ink);
      p.fill(ellipse(x, y, ex + 2, 103, 2.2f, 2.2f) < 0, {255, 255, 255});
      p.fill(std::fabs(y - (90 + 0.03f * (x - ex) * (x - ex))) < 1.4f && std::fabs(x - ex) < 9, ink);  // brow
    }
    // A smile: a thin arc under the nose.
    const float smile = std::fabs(ellipse(x, y, cx, 128, 11, 9));
    p.fill(smile < 1.5f && y > 131, ink);
    if (k.tusks) {
      for (float tx : {98.f, 122.f}) p.shape(std::max(std::fabs(x - tx) - 3.5f, std::fabs(y - 134) - 6), {250, 246, 230}, 1.2f);
    }
  }
  return p;
}

bool bust(const std::string& path, int w, int h, const Bust& kind) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
  constexpr int kSub = 3;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const Paint s = bustAt(kind, static_cast<float>(w), static_cast<float>(h), x + (sx + 0.5f) / kSub,
                                 y + (sy + 0.5f) / kSub);
          r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, a += s.a;
        }
      }
      if (a <= 0) continue;
      put(px, w, x, y, {static_cast<int>(r / a), static_cast<int>(g / a), static_cast<int>(b / a)},
          static_cast<int>(255 * a / (kSub * kSub) + 0.5f));
    }
  }
  return save(path, w, h, px);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <output folder> <card table>\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  FileUtils* fu = FileUtils::getInstance();
  std::stringstream cards(fu->getStringFromFile(argv[2]));
  std::string line;
  while (std::getline(cards, line)) {
    std::vector<std::string> c = split(line);
    if (c.size() < 15 || c[3].empty()) continue;
    const int quality = number(c, 6), cardClass = number(c, 14);
    const std::string& picture = c[3];
    if (!portrait(out + "/card/middle/medium_" + picture, 136, 140, quality, cardClass) ||
        !portrait(out + "/card/big/" + picture, 270, 330, quality, cardClass) ||
        !portrait(out + "/card/head/head_" + picture, 80, 80, quality, cardClass)) {
      std::fprintf(stderr, "cannot write the pictures of %s\n", picture.c_str());
      return 1;
    }
  }
  // The guide of the tutorial (its default portrait) and the story's speakers.
  const Bust guide{{255, 224, 196}, {90, 55, 40}, {120, 90, 160}, {242, 186, 41}, false};
  const Bust orc{{120, 170, 90}, {0, 0, 0}, {110, 80, 50}, {200, 200, 200}, true};
  if (!bust(out + "/card/big/story0002.png", 220, 300, guide) || !bust(out + "/card/big/npc_guide", 220, 300, guide) ||
      !bust(out + "/card/big/npc_orc", 220, 300, orc)) {
    std::fprintf(stderr, "cannot write the speakers' busts\n");
    return 1;
  }
  return 0;
}
