// Build-time generator of the sample card pictures: for each row
// of the sample card table a portrait (a figure in its class colour on a
// backdrop in its quality colour) in the three sizes the card widgets use,
// and for each item row a round icon. Nothing here comes from the game's art.
//
// The tables name pictures without an extension, and the engine reads a
// picture by its content, so the files carry the names exactly as written.
//
// Usage: zr_make_card_pictures <output folder> <card table> <item table>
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

bool icon(const std::string& path, int size, int seed) {
  std::vector<unsigned char> px(static_cast<size_t>(size) * size * 4, 0);
  const Rgb c = kClass[1 + seed % 5];
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - r, dy = y + 0.5f - r, d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      const bool ring = d > r - 5 || std::fabs(dx) < 4 || std::fabs(dy) < 4;
      put(px, size, x, y, ring ? Rgb{250, 240, 200} : c, 255);
    }
  }
  return save(path, size, size, px);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <output folder> <card table> <item table>\n", argv[0]);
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
  std::stringstream items(fu->getStringFromFile(argv[3]));
  while (std::getline(items, line)) {
    std::vector<std::string> c = split(line);
    if (c.size() < 6 || c[5].empty()) continue;
    if (!icon(out + "/" + c[5], 72, number(c, 3))) {
      std::fprintf(stderr, "cannot write the icon %s\n", c[5].c_str());
      return 1;
    }
  }
  return 0;
}
