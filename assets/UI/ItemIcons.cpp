/*
 * Draws ten 72 x 72 icons in floating point and saves them as PNG files. A figure is a list of
 * polygons; an inside test turns a polygon into coverage, and Canvas paints that coverage over
 * what earlier calls left, so the order of calls is the order of depth. writeAll walks a table of
 * names and drawing functions, gives each entry an empty canvas and saves it, turning the
 * premultiplied floats back into straight bytes. No folder is made here: the caller creates the
 * item folder first.
 */
#include "ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Image.h"

namespace itemicons {
namespace {

// Side of the square picture in pixels. The figures use literal pixel coordinates, so a new value
// changes the canvas but does not scale them.
constexpr int kSize = 72;
// Samples per pixel along each axis: smooth edges at this small size.
constexpr int kSub = 4;
// Rim width in pixels, added outside the outline, so a figure closer than this to the picture's
// edge loses part of its rim.
constexpr float kRim = 2.2f;

struct Pt {
  float x, y;  // y down, as the picture is stored
};
using Poly = std::vector<Pt>;

// Straight colour, components 0 to 1; Canvas multiplies by alpha as it paints.
struct Rgba {
  float r, g, b, a;
};

Rgba rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
Rgba darker(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Rgba lighter(Rgba c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

Poly rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Poly ellipse(float cx, float cy, float rx, float ry) {
  Poly p;
  constexpr int kSteps = 48;
  for (int i = 0; i < kSteps; ++i) {
    const float a = 6.2831853f * i / kSteps;
    p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return p;
}

// Even-odd test: counts the edges that a ray to the right crosses. j starts at the last point,
// which closes the outline. For the potion's cork, x 27 to 45, the point (30, 10) crosses the
// right edge but not the left one: one flip, so it is inside.
bool inside(const Poly& p, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    // The first condition rejects edges that do not span y, horizontal ones included, so the
    // division cannot be by zero.
    if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
  }
  return in;
}

// Distance to the nearest edge segment, without a sign: a point deep inside gets a positive value
// too, which is why shape also asks inside.
float edgeDistance(const Poly& p, float x, float y) {
  float best = 1e9f;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const float dx = p[i].x - p[j].x, dy = p[i].y - p[j].y;
    const float len = dx * dx + dy * dy;
    // The foot of the perpendicular as a fraction of the edge. Clamping it measures a point past
    // an end to the corner, which rounds the rim there; an edge of no length uses its single
    // point.
    float t = len > 0 ? ((x - p[j].x) * dx + (y - p[j].y) * dy) / len : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = p[j].x + t * dx - x, ey = p[j].y + t * dy - y;
    best = std::min(best, std::sqrt(ex * ex + ey * ey));
  }
  return best;
}

// Premultiplied colour, painted over in order.
class Canvas {
 public:
  Canvas() : m_px(static_cast<size_t>(kSize) * kSize * 4, 0.0f) {}

  void fill(const std::function<bool(float, float)>& in, Rgba c) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx) hits += in(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub) ? 1 : 0;
        if (hits == 0) continue;
        // Coverage scales the alpha: 4 hits of 16 samples in an opaque colour give 0.25.
        const float a = c.a * hits / (kSub * kSub);
        float* q = &m_px[(static_cast<size_t>(y) * kSize + x) * 4];
        q[0] = c.r * a + q[0] * (1 - a);
        q[1] = c.g * a + q[1] * (1 - a);
        q[2] = c.b * a + q[2] * (1 - a);
        q[3] = a + q[3] * (1 - a);
      }
    }
  }

  // The polygon in its colour over a rim of the dark colour around it.
  void shape(const Poly& p, Rgba fillColour, Rgba rimColour) {
    // The rim colour goes under the whole figure, not just around it, so the fill's soft edge
    // blends into the rim instead of the clear ground.
    fill([&](float x, float y) { return inside(p, x, y) || edgeDistance(p, x, y) <= kRim; }, rimColour);
    fill([&](float x, float y) { return inside(p, x, y); }, fillColour);
  }

  void flat(const Poly& p, Rgba c) {
    fill([&](float x, float y) { return inside(p, x, y); }, c);
  }

  // A four-pointed twinkle: the light caught on a hard surface.
  void twinkle(float cx, float cy, float r) {
    flat({{cx, cy - r}, {cx + r * 0.22f, cy}, {cx, cy + r}, {cx - r * 0.22f, cy}}, rgb(255, 255, 255, 230));
    flat({{cx - r, cy}, {cx, cy - r * 0.22f}, {cx + r, cy}, {cx, cy + r * 0.22f}}, rgb(255, 255, 255, 230));
  }

  bool save(const std::string& path) const {
    std::vector<unsigned char> out(m_px.size());
    for (size_t i = 0; i < m_px.size(); i += 4) {
      const float a = m_px[i + 3];
      for (int k = 0; k < 3; ++k) {
        // Undoes the premultiplication: 0.25 at alpha 0.5 becomes 0.5, stored as 128. A clear
        // pixel is set to zero, since its alpha cannot divide.
        const float straight = a > 0 ? m_px[i + k] / a : 0;
        out[i + k] = static_cast<unsigned char>(std::clamp(straight, 0.0f, 1.0f) * 255 + 0.5f);
      }
      out[i + 3] = static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
    }
    engine::Image image;
    return image.initWithRawData(out.data(), kSize, kSize) && image.saveToFile(path);
  }

 private:
  std::vector<float> m_px;
};

// A round flask of green liquid with a cork.
void potion(Canvas& c) {
  const Rgba glass = rgb(215, 240, 230, 210), rim = rgb(25, 70, 45), liquid = rgb(80, 200, 110);
  c.shape(rect(27, 4, 45, 14), rgb(160, 105, 55), darker(rgb(160, 105, 55), 0.45f));
  c.shape(rect(30, 13, 42, 30), glass, rim);
  c.shape(ellipse(36, 47, 23, 21), glass, rim);
  const Poly inner = ellipse(36, 47, 20.5f, 18.5f);
  // The y test cuts the ellipse to a level surface, and the smaller ellipse leaves a wall of glass
  // around the liquid.
  c.fill([&](float x, float y) { return y > 40 && inside(inner, x, y); }, liquid);
  c.flat(ellipse(36, 40.5f, 20, 2.2f), lighter(liquid, 0.45f));
  c.flat(ellipse(27, 40, 3.5f, 7), rgb(255, 255, 255, 190));
  c.flat(ellipse(42, 52, 2.5f, 2.5f), lighter(liquid, 0.6f));
  c.flat(ellipse(36, 58, 1.8f, 1.8f), lighter(liquid, 0.6f));
}

// A closed book: pages showing behind a blue cover with a gold mark.
void book(Canvas& c) {
  const Rgba cover = rgb(70, 115, 215), rim = rgb(25, 40, 100);
  c.shape(rect(17, 14, 61, 63), rgb(245, 238, 215), rim);
  c.shape(rect(11, 8, 55, 57), cover, rim);
  c.flat(rect(11, 8, 20, 57), darker(cover, 0.65f));
  c.shape({{37, 21}, {46, 32}, {37, 43}, {28, 32}}, rgb(242, 186, 41), rgb(120, 80, 10));
  c.flat(rect(24, 49, 50, 51), lighter(cover, 0.35f));
}

// A cut stone: a crown of facets over a point, lit from the upper left.
void stone(Canvas& c) {
  const Rgba base = rgb(185, 110, 230), rim = rgb(70, 25, 110);
  c.shape({{14, 26}, {25, 11}, {47, 11}, {58, 26}, {36, 64}}, base, rim);
  c.flat({{25, 11}, {47, 11}, {42, 26}, {30, 26}}, lighter(base, 0.45f));
  // The middle facet below the crown is not painted, so it keeps the base colour between the lit
  // and the dark side.
  c.flat({{14, 26}, {30, 26}, {36, 64}}, lighter(base, 0.2f));
  c.flat({{42, 26}, {58, 26}, {36, 64}}, darker(base, 0.7f));
  c.flat({{14, 26}, {25, 11}, {30, 26}}, lighter(base, 0.3f));
  c.flat({{47, 11}, {58, 26}, {42, 26}}, darker(base, 0.85f));
  c.twinkle(50, 14, 8);
}

// One crystal standing on its base: a six-sided prism with a point, its
// left side lit.
void crystal(Canvas& c, float cx, float base, float w, float h, Rgba colour, Rgba rim) {
  // With base 64 and h 50 the shoulder is at y 28 and the tip at y 14.
  const float half = w / 2, shoulder = base - h * 0.72f;
  c.shape({{cx - half, base}, {cx - half, shoulder}, {cx, base - h}, {cx + half, shoulder}, {cx + half, base}}, colour,
          rim);
  c.flat({{cx - half, base}, {cx - half, shoulder}, {cx, base - h}, {cx, base}}, lighter(colour, 0.35f));
  c.flat({{cx - half * 0.6f, base - 3}, {cx - half * 0.6f, shoulder}, {cx - half * 0.3f, shoulder - h * 0.1f},
          {cx - half * 0.3f, base - 3}},
         rgb(255, 255, 255, 120));
}

void crystalSmall(Canvas& c) { crystal(c, 36, 64, 22, 50, rgb(165, 225, 250), rgb(40, 100, 140)); }

void crystalMiddle(Canvas& c) {
  const Rgba blue = rgb(90, 170, 250), rim = rgb(25, 60, 140);
  crystal(c, 26, 64, 18, 38, blue, rim);
  crystal(c, 44, 64, 22, 54, blue, rim);
}

// The largest: three crystals with a gold rim, as its quality.
void crystalLarge(Canvas& c) {
  const Rgba blue = rgb(65, 95, 230), gold = rgb(200, 150, 30);
  crystal(c, 19, 64, 16, 34, blue, gold);
  crystal(c, 53, 64, 16, 38, blue, gold);
  // Painted last and based 2 pixels lower, so it overlaps the side crystals and stands in front.
  crystal(c, 36, 66, 22, 58, blue, gold);
  c.twinkle(46, 16, 7);
}

// A broken-off splinter of stone.
void shard(Canvas& c) {
  const Rgba base = rgb(120, 215, 225), rim = rgb(25, 95, 110);
  c.shape({{16, 50}, {24, 22}, {40, 8}, {45, 27}, {58, 33}, {49, 59}, {30, 64}}, base, rim);
  c.flat({{24, 22}, {40, 8}, {45, 27}, {33, 38}}, lighter(base, 0.4f));
  c.flat({{33, 38}, {45, 27}, {58, 33}, {49, 59}}, darker(base, 0.75f));
}

// A torn piece of a card in the colour of its class, with the card's inner
// frame and a mark where the figure would be.
void cardPiece(Canvas& c, Rgba colour, bool anyClass) {
  const Rgba rim = darker(colour, 0.35f);
  c.shape({{14, 7}, {58, 7}, {58, 30}, {51, 36}, {57, 45}, {47, 51}, {42, 64}, {32, 57}, {23, 64}, {14, 56}}, colour,
          rim);
  c.flat({{19, 12}, {53, 12}, {53, 28}, {19, 28}}, lighter(colour, 0.45f));
  if (anyClass) {
    c.twinkle(34, 42, 11);
  } else {
    c.shape(ellipse(34, 42, 7, 7), rgb(255, 255, 255, 235), rim);
  }
}

struct Icon {
  const char* name;
  std::function<void(Canvas&)> draw;
};

// Built on the first call. A name here becomes the file's base name, so it has to match the
// picture name in the item table.
const std::vector<Icon>& icons() {
  static const std::vector<Icon> all = {
      {"potion", potion},
      {"book", book},
      {"stone", stone},
      {"crystal_small", crystalSmall},
      {"crystal_middle", crystalMiddle},
      {"crystal_large", crystalLarge},
      {"shard", shard},
      {"frag_mage", [](Canvas& c) { cardPiece(c, rgb(225, 105, 85), false); }},
      {"frag_priest", [](Canvas& c) { cardPiece(c, rgb(235, 215, 120), false); }},
      {"frag_any", [](Canvas& c) { cardPiece(c, rgb(200, 200, 205), true); }},
  };
  return all;
}

}  // namespace

// Stops at the first failure; pictures saved before it stay on disk.
bool writeAll(const std::string& out) {
  for (const Icon& i : icons()) {
    Canvas c;
    i.draw(c);
    if (!c.save(out + "/item/" + i.name + ".png")) return false;
  }
  return true;
}

}  // namespace itemicons
