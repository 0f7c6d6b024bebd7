/*
 * Measures and renders the glyphs of one font file through FreeType, both for outline fonts and
 * for fonts made of bitmap strikes. Measuring and rendering call setSize first, because the face
 * has a single current size; for strikes it also picks the bitmap size and sets m_strikeScale, the
 * factor from strike to requested size. Outline glyphs come out as coverage only, strike glyphs as
 * straight-alpha RGBA with the alpha copied to coverage. The face has one glyph slot that the next
 * load overwrites, so results are copied out at once.
 */
#include "engine/TrueTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/SequenceShaper.h"

namespace engine {

namespace {
FT_Library library() {
  // Runs once; a failure is remembered as null, and createWithFile then returns null each time.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// FreeType gives these values in 1/64 pixel: 96 is 1.5 pixels, and (96 + 32) >> 6 gives 2.
int roundPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }
// 8704 units are 136 pixels, which a scale of 0.25 turns into 34. Unlike in roundPixels, a
// negative half rounds away from zero: at scale 1, -160 gives -3 here and -2 there.
int roundScaled(FT_Pos v, double scale) { return static_cast<int>(std::lround(v / 64.0 * scale)); }

// A strike's pixels as straight-alpha RGBA: FreeType gives colour as
// premultiplied BGRA, grey and one-bit strikes as coverage.
std::vector<uint8_t> strikeRgba(const FT_Bitmap& bm) {
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
    for (int x = 0; x < w; ++x) {
      uint8_t* d = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
        const unsigned char* p = row + x * 4;
        const int a = p[3];
        if (a == 0) continue;
        // Undoes the premultiplication: a stored 64 at alpha 128 becomes 64 * 255 / 128 = 127. The
        // min covers a colour stored higher than its alpha, which would overflow the byte.
        d[0] = static_cast<uint8_t>(std::min(255, p[2] * 255 / a));
        d[1] = static_cast<uint8_t>(std::min(255, p[1] * 255 / a));
        d[2] = static_cast<uint8_t>(std::min(255, p[0] * 255 / a));
        d[3] = static_cast<uint8_t>(a);
      } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        d[0] = d[1] = d[2] = 255;
        d[3] = row[x];
      } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        d[0] = d[1] = d[2] = 255;
        // Pixels are packed from the high bit down: x = 10 is in byte 1, shifted right by 5.
        d[3] = (row[x >> 3] >> (7 - (x & 7)) & 1) ? 255 : 0;
      }
    }
  }
  return rgba;
}

// Straight-alpha RGBA resized to w x h: each target pixel averages the source
// pixels that fall in it (weighted by alpha, so edges keep their colour);
// nearest source pixel when enlarging.
std::vector<uint8_t> resizeRgba(const std::vector<uint8_t>& src, int sw, int sh, int w, int h) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y) {
    // Shrinking 136 rows to 32, y = 1 covers source rows 4 to 7. Enlarging 2 rows to 4, y = 0
    // would cover none, so the max gives it row 0.
    const int y0 = y * sh / h, y1 = std::max(y0 + 1, (y + 1) * sh / h);
    for (int x = 0; x < w; ++x) {
      const int x0 = x * sw / w, x1 = std::max(x0 + 1, (x + 1) * sw / w);
      uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const uint8_t* p = &src[(static_cast<size_t>(sy) * sw + sx) * 4];
          r += p[0] * p[3];
          g += p[1] * p[3];
          b += p[2] * p[3];
          a += p[3];
          ++n;
        }
      }
      uint8_t* d = &out[(static_cast<size_t>(y) * w + x) * 4];
      // A fully clear area stays zero, which also avoids dividing by a. Otherwise one opaque red
      // pixel averaged with one clear pixel keeps red 255 and gets alpha (255 + 1) / 2 = 128.
      if (a == 0) continue;
      d[0] = static_cast<uint8_t>(r / a);
      d[1] = static_cast<uint8_t>(g / a);
      d[2] = static_cast<uint8_t>(b / a);
      d[3] = static_cast<uint8_t>((a + n / 2) / n);
    }
  }
  return out;
}
}  // namespace

TrueTypeFont* TrueTypeFont::createWithFile(const std::string& fullPath) {
  if (!library()) return nullptr;
  // FreeType maps the file and reads the tables it needs as glyphs are asked
  // for: the game's fonts are CJK fonts of megabytes, read whole at each
  // first use they cost the launch milliseconds apiece.
  const std::string path = FileUtils::getInstance()->fullPathForFilename(fullPath);
  FT_Face face = nullptr;
  if (path.empty() || FT_New_Face(library(), path.c_str(), 0, &face) != 0) return nullptr;
  auto* font = new TrueTypeFont;
  font->m_face = face;
  // Kept because joinedGlyph opens its SequenceShaper from the path, not from the face.
  font->m_path = path;
  font->autorelease();
  return font;
}

TrueTypeFont::~TrueTypeFont() {
  if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
}

bool TrueTypeFont::setSize(int pixelSize) {
  if (pixelSize <= 0) return false;
  if (pixelSize == m_size) return true;
  FT_Face face = static_cast<FT_Face>(m_face);
  if (FT_IS_SCALABLE(face)) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  } else {
    // Bitmap strikes come in a few sizes: the smallest at least as large as
    // asked (scaling down keeps detail), else the largest.
    if (face->num_fixed_sizes <= 0) return false;
    int best = -1;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
      const FT_Pos ppem = face->available_sizes[i].y_ppem;
      if (ppem <= 0) continue;
      const bool large = ppem >= pixelSize * 64;
      if (best < 0) {
        best = i;
        continue;
      }
      const FT_Pos bestPpem = face->available_sizes[best].y_ppem;
      const bool bestLarge = bestPpem >= pixelSize * 64;
      // With strikes of 64 and 128 pixels per em, a request for 40 picks 64 and a scale of 0.625;
      // a request for 200 picks 128 and a scale of 1.5625.
      if ((large && (!bestLarge || ppem < bestPpem)) || (!large && !bestLarge && ppem > bestPpem)) best = i;
    }
    if (best < 0 || FT_Select_Size(face, best) != 0) return false;
    m_strikeScale = pixelSize * 64.0 / static_cast<double>(face->available_sizes[best].y_ppem);
  }
  // Recorded only on success, so a size that failed is tried again instead of matching the early
  // return above.
  m_size = pixelSize;
  return true;
}

int TrueTypeFont::glyphAdvance(uint32_t glyph, int pixelSize) {
  if (!setSize(pixelSize)) return 0;
  FT_Face face = static_cast<FT_Face>(m_face);
  if (!FT_IS_SCALABLE(face)) {
    // Loading a strike glyph decodes its picture: a text measured and then
    // drawn asks for each advance more than once.
    const uint64_t key = static_cast<uint64_t>(glyph) << 16 | static_cast<uint64_t>(pixelSize);
    // The size fills the low 16 bits and the glyph the bits above: glyph 5 at 20 pixels is 327700.
    // Sizes must stay below 65536, or two different pairs could share a key. Failed loads are not
    // remembered.
    auto known = m_strikeAdvances.find(key);
    if (known != m_strikeAdvances.end()) return known->second;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return 0;
    const int adv = roundScaled(face->glyph->advance.x, m_strikeScale);
    m_strikeAdvances.emplace(key, adv);
    return adv;
  }
  // Loads with the same flags as renderGlyphAt, so the measured advance belongs to the unhinted
  // shape that is drawn.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0) return 0;
  return roundPixels(face->glyph->advance.x);
}

int TrueTypeFont::ascender(int pixelSize) {
  if (!setSize(pixelSize)) return 0;
  FT_Face face = static_cast<FT_Face>(m_face);
  if (!FT_IS_SCALABLE(face)) return roundScaled(face->size->metrics.ascender, m_strikeScale);
  return roundPixels(face->size->metrics.ascender);
}

int TrueTypeFont::descender(int pixelSize) {
  if (!setSize(pixelSize)) return 0;
  FT_Face face = static_cast<FT_Face>(m_face);
  if (!FT_IS_SCALABLE(face)) return roundScaled(face->size->metrics.descender, m_strikeScale);
  return roundPixels(face->size->metrics.descender);
}

bool TrueTypeFont::isColor() const { return FT_HAS_COLOR(static_cast<FT_Face>(m_face)); }

uint32_t TrueTypeFont::glyphIndex(uint32_t codepoint) const {
  return FT_Get_Char_Index(static_cast<FT_Face>(m_face), codepoint);
}

// Returns 0 for an index the face does not have; 0 is also FreeType's index for a missing glyph.
uint32_t TrueTypeFont::joinedGlyph(const std::vector<uint32_t>& sequence) {
  if (!m_shaper) m_shaper = std::make_unique<SequenceShaper>(m_path);
  const uint32_t glyph = m_shaper->joinedGlyph(sequence);
  // An index past the font's glyphs would make FreeType fail later.
  return glyph < static_cast<uint32_t>(static_cast<FT_Face>(m_face)->num_glyphs) ? glyph : 0;
}

bool TrueTypeFont::renderGlyphAt(uint32_t glyph, int pixelSize, float bold, GlyphBitmap& out) {
  // Reset first, so a false return or a blank glyph leaves an empty bitmap and not the previous
  // glyph.
  out = GlyphBitmap();
  if (!setSize(pixelSize)) return false;
  FT_Face face = static_cast<FT_Face>(m_face);
  if (!FT_IS_SCALABLE(face)) return renderStrikeGlyph(glyph, pixelSize, out);
  if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0) return false;
  if (bold > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Has to come before FT_Render_Glyph, which turns the outline into a bitmap. The strength is
    // in pixels, so 0.5 becomes 32 units.
    FT_Outline_Embolden(&face->glyph->outline, static_cast<FT_Pos>(bold * 64));
  }
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bm = face->glyph->bitmap;
  out.width = static_cast<int>(bm.width);
  out.rows = static_cast<int>(bm.rows);
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.rows);
  for (int y = 0; y < out.rows; ++y) {
    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
    for (int x = 0; x < out.width; ++x) out.coverage[static_cast<size_t>(y) * out.width + x] = row[x];
  }
  return true;
}

// The strike's bitmap scaled to the pixel size asked for; bold does not apply
// to pictures.
bool TrueTypeFont::renderStrikeGlyph(uint32_t glyph, int pixelSize, GlyphBitmap& out) {
  // Relies on renderGlyphAt having called setSize, which selected the strike and set
  // m_strikeScale.
  FT_Face face = static_cast<FT_Face>(m_face);
  if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return false;
  if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP) return false;
  const FT_Bitmap& bm = face->glyph->bitmap;
  const int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
  if (sw <= 0 || sh <= 0) return true;  // a blank glyph
  const double scale = m_strikeScale;
  // Keeps at least one pixel: a strike 1 pixel wide at a scale of 0.25 would round to 0.
  const int w = std::max(1, static_cast<int>(std::lround(sw * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(sh * scale)));
  if (w > pixelSize * 4 || h > pixelSize * 4) return false;  // a malformed strike
  out.rgba = resizeRgba(strikeRgba(bm), sw, sh, w, h);
  out.width = w;
  out.rows = h;
  // The offsets are in strike pixels as well and need the same factor, or the picture would sit
  // off the baseline.
  out.left = static_cast<int>(std::lround(face->glyph->bitmap_left * scale));
  out.top = static_cast<int>(std::lround(face->glyph->bitmap_top * scale));
  out.coverage.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < out.coverage.size(); ++i) out.coverage[i] = out.rgba[i * 4 + 3];
  return true;
}

}  // namespace engine
