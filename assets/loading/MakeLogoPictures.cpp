// Build-time generator of the two start-up logos: a studio emblem (a ring
// with a card shape) and a game title plate, each with its name written in
// the sample bold font. Nothing here comes from the game's own art.
//
// Usage: zr_make_logo_pictures <output folder> <bold font file>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/TrueTypeFont.h"

using namespace engine;

namespace {

// An RGBA picture, four bytes a pixel in rows from the top. It starts fully transparent, and each
// shape is laid over what was drawn before, so the order of calls decides what shows.
struct Canvas {
  int w, h;
  std::vector<unsigned char> px;
  Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0) {}
  // Points off the canvas and coverage of zero or less are dropped here, so the shapes need no
  // clipping of their own. Coverage must not exceed 1, or the old colour's weight turns negative.
  // Half-covered gold on an empty pixel stores red 116 and alpha 127.
  void blend(int x, int y, Color4B c, float a) {
    if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
    unsigned char* q = &px[(static_cast<size_t>(y) * w + x) * 4];
    const float k = a * c.a / 255.0f;
    q[0] = static_cast<unsigned char>(q[0] * (1 - k) + c.r * k);
    q[1] = static_cast<unsigned char>(q[1] * (1 - k) + c.g * k);
    q[2] = static_cast<unsigned char>(q[2] * (1 - k) + c.b * k);
    q[3] = static_cast<unsigned char>(std::fmin(255.0f, q[3] + (255 - q[3]) * k));
  }
  void ring(float cx, float cy, float r0, float r1, Color4B c) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        // Coverage fades over one pixel at each edge: with r0 = 78, a distance of 77.5 gives 0, 78
        // gives 0.5 and 78.5 gives 1. Outside the band the value is negative, which blend skips.
        blend(x, y, c, std::fmin(std::fmin(d - r0 + 0.5f, r1 - d + 0.5f), 1.0f));
      }
  }
  // x1 and y1 are exclusive: 178 to 242 fills 64 columns.
  void rect(int x0, int y0, int x1, int y1, Color4B c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) blend(x, y, c, 1);
  }
  // Text centred on (cx, baseline).
  void text(TrueTypeFont* font, const std::string& s, int size, int cx, int baseline, Color4B c) {
    // The width is summed first, with the same advances that later move the pen, so that the line
    // can be centred.
    int width = 0;
    for (char ch : s) width += font->advance(static_cast<unsigned char>(ch), size);
    int pen = cx - width / 2;
    for (char ch : s) {
      GlyphBitmap g;
      font->renderGlyph(static_cast<unsigned char>(ch), size, 0.5f, g);
      // Rows run downwards while g.top counts up from the baseline, hence the subtraction.
      for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
          blend(pen + g.left + x, baseline - g.top + y, c, g.coverage[static_cast<size_t>(y) * g.width + x] / 255.0f);
      pen += font->advance(static_cast<unsigned char>(ch), size);
    }
  }
  bool save(const std::string& path) {
    Image image;
    return image.initWithRawData(px.data(), w, h) && image.saveToFile(path);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <output folder> <bold font>\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  TrueTypeFont* font = TrueTypeFont::createWithFile(argv[2]);
  if (!font) {
    std::fprintf(stderr, "cannot open the font %s\n", argv[2]);
    return 1;
  }
  const Color4B navy{28, 52, 110, 255}, gold{232, 176, 40, 255}, red{190, 40, 40, 255};

  Canvas studio(420, 300);
  studio.ring(210, 120, 78, 94, navy);
  studio.rect(178, 78, 242, 164, gold);
  // Painted over the gold card 8 pixels in on every side, leaving a gold frame.
  studio.rect(186, 86, 234, 156, navy);
  studio.text(font, "LINTU STUDIO", 34, 210, 270, navy);

  Canvas title(560, 240);
  title.rect(0, 40, 560, 200, navy);
  title.rect(0, 46, 560, 52, gold);
  title.rect(0, 188, 560, 194, gold);
  title.text(font, "CARD LEGENDS", 44, 280, 136, gold);
  title.text(font, "a card-battle game", 24, 280, 178, Color4B{255, 255, 255, 255});
  title.ring(50, 120, 24, 30, red);
  title.ring(510, 120, 24, 30, red);

  // If the first picture fails to save, the second is not attempted.
  const bool ok = studio.save(out + "/loading/vlogo.png") && title.save(out + "/loading/startlogo.png");
  font->release();
  return ok ? 0 : 1;
}
