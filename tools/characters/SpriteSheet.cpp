#include "SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Image.h"

namespace zrtools {

namespace {

constexpr int kSheetWidth = 256;
constexpr int kPad = 2;
// The trimmed frame keeps this margin of empty pixels on each side in its
// untrimmed size, and a one-pixel offset, so trimming is exercised.
constexpr int kTrim = 4;

// Coverage 0..1 of the shape at the pixel centre (u, v in 0..1, v down).
float coverage(Shape s, float u, float v) {
  float x = u * 2 - 1, y = 1 - v * 2;
  float r = std::sqrt(x * x + y * y);
  switch (s) {
    case Shape::Disc: return r <= 0.95f ? 1.0f : 0.0f;
    case Shape::Ring: return (r <= 0.95f && r >= 0.65f) ? 1.0f : 0.0f;
    case Shape::Star: {
      float a = std::atan2(y, x);
      float edge = 0.55f + 0.4f * std::cos(5 * a);
      return r <= edge ? 1.0f : 0.0f;
    }
    case Shape::Bar: return std::fabs(y) <= 0.5f ? 1.0f : 0.0f;
    case Shape::Square: return (std::fabs(x) <= 0.9f && std::fabs(y) <= 0.9f && !(std::fabs(x) < 0.7f && std::fabs(y) < 0.7f)) ? 1.0f : 0.0f;
    case Shape::Check: {
      float d1 = std::fabs((y + 0.2f) + (x + 0.4f)) / 1.41f;  // short stroke
      float d2 = std::fabs((y + 0.6f) - (x + 0.4f) * 1.2f) / 1.56f;
      bool on1 = x >= -0.8f && x <= -0.2f && d1 < 0.15f;
      bool on2 = x >= -0.3f && x <= 0.85f && d2 < 0.15f;
      return (on1 || on2) ? 1.0f : 0.0f;
    }
    case Shape::Arrow: return (std::fabs(y) < 0.2f && x < 0.3f) || (x >= 0.3f && std::fabs(y) < (1 - x) * 0.9f) ? 1.0f : 0.0f;
    case Shape::Spark: {
      // A twinkle: four rays tapering to points and two short diagonal ones
      // around a soft core, fading outwards.
      auto ray = [](float along, float across, float length, float width) {
        const float left = 1 - std::fabs(along) / length;
        if (left <= 0) return 0.0f;
        const float half = width * left;
        return std::max(0.0f, 1 - std::fabs(across) / half) * left;
      };
      const float d1 = (x + y) * 0.7071f, d2 = (x - y) * 0.7071f;
      const float core = std::max(0.0f, 1 - r / 0.32f);
      const float rays = std::max({ray(x, y, 0.98f, 0.16f), ray(y, x, 0.98f, 0.16f), ray(d1, d2, 0.55f, 0.12f),
                                   ray(d2, d1, 0.55f, 0.12f)});
      return std::min(1.0f, std::max(core, rays * 1.4f));
    }
    case Shape::Glow: {
      // A soft band of light, brightest along its middle and fading to its
      // ends: the glow along a button's edge.
      const float across = std::max(0.0f, 1 - std::fabs(y));
      const float along = std::max(0.0f, 1 - x * x * x * x);
      return across * along;
    }
    case Shape::Halo: {
      // A soft oval ring along the frame's edge, clear in the middle: the
      // glow around a captioned button.
      return std::max(0.0f, 1 - std::fabs(r - 0.82f) / 0.16f);
    }
    case Shape::Figure: {
      bool head = (x * x + (y - 0.55f) * (y - 0.55f)) < 0.09f;
      bool body = std::fabs(x) < 0.35f && y < 0.25f && y > -0.55f;
      bool legs = (std::fabs(x - 0.18f) < 0.1f || std::fabs(x + 0.18f) < 0.1f) && y <= -0.55f && y > -0.95f;
      bool arms = std::fabs(y - 0.1f) < 0.1f && std::fabs(x) < 0.7f;
      return (head || body || legs || arms) ? 1.0f : 0.0f;
    }
    case Shape::Flag: {
      // A pole at the left with a cloth waving from its top half.
      bool pole = x >= -0.92f && x <= -0.78f && std::fabs(y) <= 0.95f;
      const float wave = 0.08f * std::sin(3.5f * (x + 0.78f));
      bool cloth = x > -0.78f && x <= 0.92f && y >= -0.1f + wave && y <= 0.85f + wave;
      return (pole || cloth) ? 1.0f : 0.0f;
    }
    case Shape::Jewel: {
      // A cut gem: a flat table, a crown sloping out to the girdle and a
      // pavilion narrowing to the bottom point; the facet lines show fainter.
      const float ax = std::fabs(x);
      if (y > 0.6f || y < -0.95f) return 0.0f;
      const float half = y >= 0.25f ? 0.45f + (0.6f - y) / 0.35f * 0.45f : 0.9f * (y + 0.95f) / 1.2f;
      if (ax > half) return 0.0f;
      const bool girdle = std::fabs(y - 0.25f) < 0.05f;
      const bool facet = y < 0.25f && std::fabs(ax - 0.45f * (y + 0.95f) / 1.2f) < 0.04f;
      return (girdle || facet) ? 0.6f : 1.0f;
    }
  }
  return 0;
}

void paint(std::vector<uint8_t>& px, int stride, int ox, int oy, const FrameSpec& f, bool rotated) {
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      float c = coverage(f.shape, (x + 0.5f) / f.w, (y + 0.5f) / f.h);
      if (c <= 0) continue;
      // A rotated frame is stored turned a quarter clockwise: the picture's
      // (x, y) lands at (h - 1 - y, x) of its h x w region.
      int tx = rotated ? ox + (f.h - 1 - y) : ox + x;
      int ty = rotated ? oy + x : oy + y;
      uint8_t* p = &px[(static_cast<size_t>(ty) * stride + tx) * 4];
      // A lighter rim: a flat colour would hide rotation and flips in pictures.
      float shade = 0.75f + 0.25f * (1 - static_cast<float>(y) / f.h);
      p[0] = static_cast<uint8_t>(f.r * shade);
      p[1] = static_cast<uint8_t>(f.g * shade);
      p[2] = static_cast<uint8_t>(f.b * shade);
      p[3] = static_cast<uint8_t>(std::min(1.0f, c) * 255 + 0.5f);
    }
  }
}

bool ensureFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos || engine::FileUtils::getInstance()->createDirectory(path.substr(0, slash));
}

}  // namespace

bool writeSheet(const std::string& folder, const std::string& stem, const std::vector<FrameSpec>& frames) {
  struct Placed {
    int x, y, w, h;
    bool rotated;
  };
  std::vector<Placed> placed;
  int x = kPad, y = kPad, rowH = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    bool rotated = i == 1;
    int w = rotated ? frames[i].h : frames[i].w, h = rotated ? frames[i].w : frames[i].h;
    if (x + w + kPad > kSheetWidth) {
      x = kPad;
      y += rowH + kPad;
      rowH = 0;
    }
    placed.push_back({x, y, w, h, rotated});
    x += w + kPad;
    rowH = std::max(rowH, h);
  }
  int height = 1;
  while (height < y + rowH + kPad) height *= 2;
  std::vector<uint8_t> px(static_cast<size_t>(kSheetWidth) * height * 4, 0);
  std::string plist =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  for (size_t i = 0; i < frames.size(); ++i) {
    const FrameSpec& f = frames[i];
    const Placed& p = placed[i];
    paint(px, kSheetWidth, p.x, p.y, f, p.rotated);
    bool trimmed = i == 2;
    int sw = trimmed ? f.w + 2 * kTrim : f.w, sh = trimmed ? f.h + 2 * kTrim : f.h;
    char entry[512];
    std::snprintf(entry, sizeof entry,
                  "    <key>%s</key>\n    <dict>\n      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                  "      <key>offset</key><string>{%d,%d}</string>\n"
                  "      <key>rotated</key><%s/>\n"
                  "      <key>sourceColorRect</key><string>{{%d,%d},{%d,%d}}</string>\n"
                  "      <key>sourceSize</key><string>{%d,%d}</string>\n    </dict>\n",
                  f.name.c_str(), p.x, p.y, f.w, f.h, trimmed ? 1 : 0, trimmed ? -1 : 0, p.rotated ? "true" : "false",
                  trimmed ? kTrim : 0, trimmed ? kTrim : 0, f.w, f.h, sw, sh);
    plist += entry;
  }
  plist += "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n";
  plist += "    <key>textureFileName</key><string>" + stem + ".png</string>\n";
  plist += "    <key>size</key><string>{" + std::to_string(kSheetWidth) + "," + std::to_string(height) + "}</string>\n";
  plist += "  </dict>\n</dict>\n</plist>\n";
  std::string base = folder + "/" + stem;
  if (!ensureFolderOf(base)) return false;
  engine::Image image;
  if (!image.initWithRawData(px.data(), kSheetWidth, height) || !image.saveToFile(base + ".png")) return false;
  return engine::FileUtils::getInstance()->writeFileAtomically(base + ".plist", plist.data(), plist.size());
}

bool writePicture(const std::string& path, const FrameSpec& f) {
  std::vector<uint8_t> px(static_cast<size_t>(f.w) * f.h * 4, 0);
  paint(px, f.w, 0, 0, f, false);
  engine::Image image;
  return ensureFolderOf(path) && image.initWithRawData(px.data(), f.w, f.h) && image.saveToFile(path);
}

}  // namespace zrtools
