#include "engine/LabelTTF.h"

#include <algorithm>
#include <cmath>

#include "engine/EmojiSequences.h"
#include "engine/FontCache.h"
#include "engine/LineBreaks.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TrueTypeFont.h"
#include "engine/Utf8.h"

namespace engine {

namespace {
// Labels wider or taller than this are cut: text from outside must not make
// a texture of unbounded size.
constexpr int kMaxTextureSide = 4096;
// A glyph's bitmap grows with the square of its size: a size from a layout
// file or a reply must not make FreeType render gigabytes. Strokes and shadow
// offsets past the texture are no longer visible either.
constexpr float kMaxFontPixels = 1024;
constexpr float kMaxStroke = 64;

// A float as a pixel count in [0, limit]; NaN and negatives give 0, so no
// conversion of an out-of-range float is ever made.
int pixels(float v, float limit) {
  if (!(v > 0)) return 0;
  return static_cast<int>(v < limit ? v : limit);
}
// Rounded to the nearest int within [-limit, limit]; NaN gives 0.
int roundedWithin(float v, float limit) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::lround(std::max(-limit, std::min(limit, v))));
}

bool isBreakable(uint32_t cp) { return cp == ' ' || cp == '\t'; }
// Joiners and presentation selectors inside emoji sequences: they shape the
// sequence elsewhere and draw nothing themselves (no box between emoji).
bool isInvisible(uint32_t cp) {
  return (cp >= 0x200B && cp <= 0x200D) || cp == 0x2060 || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         (cp >= 0xE0020 && cp <= 0xE007F);
}
}  // namespace

LabelTTF* LabelTTF::create() { return create("", "", 12); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
  return create(text, fontName, fontSize, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  auto* l = new LabelTTF;
  if (l->initWithString(text, fontName, fontSize, dimensions, h, v)) return static_cast<LabelTTF*>(l->autorelease());
  delete l;
  return nullptr;
}

LabelTTF::~LabelTTF() { safeRelease(m_font); }

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  m_text = text;
  m_fontName = fontName;
  m_fontSize = fontSize;
  m_dimensions = dimensions;
  m_hAlign = h;
  m_vAlign = v;
  safeAssign(m_font, FontCache::getInstance()->fontForName(fontName));
  updateTexture();
  return true;
}

void LabelTTF::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
  if (fontName == m_fontName) return;
  m_fontName = fontName;
  safeAssign(m_font, FontCache::getInstance()->fontForName(fontName));
  updateTexture();
}

void LabelTTF::setFontSize(float size) {
  if (size == m_fontSize) return;
  m_fontSize = size;
  updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
  if (dimensions == m_dimensions) return;
  m_dimensions = dimensions;
  updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment a) {
  if (a == m_hAlign) return;
  m_hAlign = a;
  updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment a) {
  if (a == m_vAlign) return;
  m_vAlign = a;
  updateTexture();
}

void LabelTTF::setFontFillColor(const Color3B& color, bool update) {
  m_fill = color;
  if (update) updateTexture();
}

void LabelTTF::enableStroke(const Color3B& color, float size, bool update) {
  m_strokeEnabled = size > 0;
  m_strokeColor = color;
  m_strokeSize = size > 0 ? size : 0;
  if (update) updateTexture();
}

void LabelTTF::disableStroke(bool update) {
  m_strokeEnabled = false;
  if (update) updateTexture();
}

void LabelTTF::enableBold(float width, bool update) {
  m_bold = width > 0 ? width : 0;
  if (update) updateTexture();
}

void LabelTTF::disableBold(bool update) {
  m_bold = 0;
  if (update) updateTexture();
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur, const Color4F& color, bool update) {
  m_shadowEnabled = true;
  m_shadowOffset = offset;
  m_shadowOpacity = opacity;
  m_shadowColor = color;
  if (update) updateTexture();
}

void LabelTTF::disableShadow(bool update) {
  m_shadowEnabled = false;
  if (update) updateTexture();
}

LabelTTF::Glyph LabelTTF::glyphOf(const std::vector<uint32_t>& text, size_t at, size_t count) {
  Glyph g;
  const uint32_t first = text[at];
  FontCache* fonts = FontCache::getInstance();
  if (count == 1) {
    if (isInvisible(first)) return g;
    g.font = fonts->fontForGlyph(m_font, first);
    g.index = g.font->glyphIndex(first);
    return g;
  }
  const std::vector<uint32_t> sequence(text.begin() + static_cast<long>(at),
                                       text.begin() + static_cast<long>(at + count));
  g.font = fonts->fontForSequence(m_font, sequence);
  g.index = g.font->joinedGlyph(sequence);
  if (g.index != 0) return g;
  // No picture for the whole: one glyph still, its first emoji's, rather
  // than its parts side by side.
  g.font = fonts->fontForGlyph(g.font, first);
  g.index = g.font->glyphIndex(first);
  return g;
}

int LabelTTF::advanceOf(const std::vector<uint32_t>& text, size_t at, size_t count, int size) {
  if (!m_font) return static_cast<int>(count) * ((size + 1) / 2);  // fixed metrics without a font
  const Glyph g = glyphOf(text, at, count);
  return g.font ? g.font->glyphAdvance(g.index, size) : 0;
}

int LabelTTF::widthOf(const std::vector<uint32_t>& line, int size) {
  int w = 0;
  for (size_t i = 0; i < line.size();) {
    const size_t n = EmojiSequences::length(line, i);
    w += advanceOf(line, i, n, size);
    i += n;
  }
  return w;
}

int LabelTTF::lineHeightOf(int size) const {
  if (m_font) return m_font->lineHeight(size);
  return static_cast<int>(std::ceil(size * 1.2));
}

void LabelTTF::updateTexture() {
  int fontPixels = roundedWithin(m_fontSize, kMaxFontPixels);
  if (fontPixels < 1) fontPixels = 1;
  int pad = m_strokeEnabled ? pixels(std::ceil(m_strokeSize), kMaxStroke) : 0;
  int wrap = pixels(m_dimensions.width, kMaxTextureSide) - 2 * pad;

  Lines lines = layOutLines(fontPixels, wrap);
  m_lines.clear();
  for (auto& l : lines.codepoints) m_lines.push_back(Utf8::encode(l));
  Canvas canvas = measure(lines, fontPixels, pad);
  Size size(static_cast<float>(canvas.width), static_cast<float>(canvas.height));
  if (m_text.empty() || canvas.width == 0 || canvas.height == 0) {
    setTexture(nullptr);
    setTextureRect(Rect(0, 0, 0, 0), false, size);
    return;
  }

  std::vector<uint8_t> colour;
  std::vector<uint8_t> fill = drawGlyphs(lines, canvas, colour);
  // Outline and shadow follow colour glyphs too.
  std::vector<uint8_t> ink;
  if (!colour.empty()) {
    ink = fill;
    for (size_t i = 0; i < ink.size(); ++i) ink[i] = std::max(ink[i], colour[i * 4 + 3]);
  }
  const std::vector<uint8_t>& shape = colour.empty() ? fill : ink;
  std::vector<uint8_t> outline = strokeOutline(shape, canvas);
  std::vector<uint8_t> rgba = compose(fill, outline.empty() ? shape : outline, !outline.empty(), colour, canvas);
  auto* texture = new Texture2D;
  texture->initWithData(rgba.data(), canvas.width, canvas.height);
  setTexture(texture);
  texture->release();
  setTextureRect(Rect(0, 0, size.width, size.height), false, size);
}

// Lines of code points: at each explicit break, and where a line would pass
// the wrap width (at the last place LineBreaks allows).
LabelTTF::Lines LabelTTF::layOutLines(int size, int wrap) {
  Lines out;
  auto& lines = out.codepoints;
  auto& widths = out.widths;
  lines.emplace_back();
  widths.push_back(0);
  std::vector<uint32_t> codepoints = Utf8::decode(m_text);
  noteMissingGlyphs(codepoints);
  for (size_t i = 0; i < codepoints.size();) {
    const uint32_t cp = codepoints[i];
    if (cp == '\n') {
      lines.emplace_back();
      widths.push_back(0);
      ++i;
      continue;
    }
    // A sequence moves to the next line whole.
    const size_t n = EmojiSequences::length(codepoints, i);
    int adv = advanceOf(codepoints, i, n, size);
    auto& line = lines.back();
    if (wrap > 0 && widths.back() + adv > wrap && !line.empty() && !isBreakable(cp)) {
      const size_t cut = LineBreaks::cut(line, cp);
      std::vector<uint32_t> rest(line.begin() + static_cast<long>(cut), line.end());
      line.resize(cut);
      while (!line.empty() && isBreakable(line.back())) line.pop_back();
      widths.back() = widthOf(line, size);
      const int rw = widthOf(rest, size);
      lines.push_back(rest);
      widths.push_back(rw);
    }
    lines.back().insert(lines.back().end(), codepoints.begin() + static_cast<long>(i),
                        codepoints.begin() + static_cast<long>(i + n));
    widths.back() += adv;
    i += n;
  }
  return out;
}

// The text area when one is set, else the text's own box with the outline's
// margin, within the largest texture.
LabelTTF::Canvas LabelTTF::measure(const Lines& lines, int fontPixels, int pad) const {
  Canvas c;
  c.pad = pad;
  c.fontPixels = fontPixels;
  c.lineHeight = lineHeightOf(fontPixels);
  int textWidth = 0;
  for (int w : lines.widths) textWidth = std::max(textWidth, w);
  // Many lines of a long text must not overflow the sum.
  c.textHeight = static_cast<int>(std::min<long long>(
      static_cast<long long>(c.lineHeight) * static_cast<long long>(lines.codepoints.size()), 1 << 24));
  int areaWidth = pixels(m_dimensions.width, kMaxTextureSide);
  int areaHeight = pixels(m_dimensions.height, kMaxTextureSide);
  int width = areaWidth > 0 ? areaWidth : textWidth + 2 * pad;
  int height = areaHeight > 0 ? areaHeight : c.textHeight + 2 * pad;
  c.width = std::min(std::max(width, 0), kMaxTextureSide);
  c.height = std::min(std::max(height, 0), kMaxTextureSide);
  return c;
}

// Coverage (0-255) of the glyphs at their aligned places; empty ink without a
// font. Colour glyphs go to `colour` (RGBA, allocated at the first one).
std::vector<uint8_t> LabelTTF::drawGlyphs(const Lines& lines, const Canvas& c, std::vector<uint8_t>& colour) {
  const int width = c.width, height = c.height, pad = c.pad, size = c.fontPixels;
  std::vector<uint8_t> fill(static_cast<size_t>(width) * height, 0);
  if (!m_font) return fill;
  int top = 0;
  if (m_vAlign == TextVAlignment::CENTER) top = (height - c.textHeight) / 2;
  else if (m_vAlign == TextVAlignment::BOTTOM) top = height - c.textHeight - pad;
  else top = pad;
  int ascender = m_font->ascender(size);
  for (size_t li = 0; li < lines.codepoints.size(); ++li) {
    const int lineWidth = lines.widths[li];
    int x = pad;
    if (m_hAlign == TextHAlignment::CENTER) x = (width - lineWidth) / 2;
    else if (m_hAlign == TextHAlignment::RIGHT) x = width - lineWidth - pad;
    int baseline = top + static_cast<int>(li) * c.lineHeight + ascender;
    const std::vector<uint32_t>& line = lines.codepoints[li];
    for (size_t i = 0; i < line.size();) {
      const size_t n = EmojiSequences::length(line, i);
      const Glyph glyph = glyphOf(line, i, n);
      i += n;
      if (!glyph.font) continue;
      GlyphBitmap g;
      if (glyph.font->renderGlyphAt(glyph.index, size, m_bold, g)) {
        if (!g.rgba.empty() && colour.empty()) colour.assign(fill.size() * 4, 0);
        for (int gy = 0; gy < g.rows; ++gy) {
          int py = baseline - g.top + gy;
          if (py < 0 || py >= height) continue;
          for (int gx = 0; gx < g.width; ++gx) {
            int px = x + g.left + gx;
            if (px < 0 || px >= width) continue;
            const size_t at = static_cast<size_t>(py) * width + px;
            const size_t from = static_cast<size_t>(gy) * g.width + gx;
            if (g.rgba.empty()) {
              fill[at] = std::max(fill[at], g.coverage[from]);
            } else if (g.rgba[from * 4 + 3] > colour[at * 4 + 3]) {
              std::copy_n(&g.rgba[from * 4], 4, &colour[at * 4]);
            }
          }
        }
      }
      x += glyph.font->glyphAdvance(glyph.index, size);
    }
  }
  return fill;
}

// The fill dilated by the stroke's radius; empty when there is no stroke.
std::vector<uint8_t> LabelTTF::strokeOutline(const std::vector<uint8_t>& fill, const Canvas& c) const {
  std::vector<uint8_t> outline;
  const int width = c.width, height = c.height, pad = c.pad;
  if (!m_strokeEnabled || pad <= 0) return outline;
  outline.assign(fill.size(), 0);
  float r2 = m_strokeSize * m_strokeSize;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t best = 0;
      for (int dy = -pad; dy <= pad && best < 255; ++dy) {
        int yy = y + dy;
        if (yy < 0 || yy >= height) continue;
        for (int dx = -pad; dx <= pad; ++dx) {
          int xx = x + dx;
          if (xx < 0 || xx >= width || dx * dx + dy * dy > r2) continue;
          best = std::max(best, fill[static_cast<size_t>(yy) * width + xx]);
        }
      }
      outline[static_cast<size_t>(y) * width + x] = best;
    }
  }
  return outline;
}

// Shadow (of `body`: the outline, or the glyphs' shape), outline when
// stroked, fill and colour glyphs in their colours (straight alpha, "over").
std::vector<uint8_t> LabelTTF::compose(const std::vector<uint8_t>& fill, const std::vector<uint8_t>& body,
                                       bool stroked, const std::vector<uint8_t>& colour, const Canvas& c) const {
  const int width = c.width, height = c.height;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
  auto over = [&](size_t i, float r, float g, float b, float a) {
    if (a <= 0) return;
    uint8_t* p = &rgba[i * 4];
    float da = p[3] / 255.0f;
    float oa = a + da * (1 - a);
    if (oa <= 0) return;
    auto mix = [&](float src, uint8_t dst) {
      return static_cast<uint8_t>(std::lround((src * a + dst / 255.0f * da * (1 - a)) / oa * 255));
    };
    p[0] = mix(r, p[0]);
    p[1] = mix(g, p[1]);
    p[2] = mix(b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255));
  };
  if (m_shadowEnabled) {
    int ox = roundedWithin(m_shadowOffset.width, kMaxTextureSide);
    int oy = -roundedWithin(m_shadowOffset.height, kMaxTextureSide);  // offset y is up, rows go down
    float alpha = m_shadowOpacity * m_shadowColor.a;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        int sx = x - ox, sy = y - oy;
        if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
        float a = body[static_cast<size_t>(sy) * width + sx] / 255.0f * alpha;
        over(static_cast<size_t>(y) * width + x, m_shadowColor.r, m_shadowColor.g, m_shadowColor.b, a);
      }
    }
  }
  for (size_t i = 0; i < fill.size(); ++i) {
    if (stroked) {
      over(i, m_strokeColor.r / 255.0f, m_strokeColor.g / 255.0f, m_strokeColor.b / 255.0f, body[i] / 255.0f);
    }
    over(i, m_fill.r / 255.0f, m_fill.g / 255.0f, m_fill.b / 255.0f, fill[i] / 255.0f);
    if (!colour.empty()) {
      const uint8_t* p = &colour[i * 4];
      over(i, p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    }
  }
  return rgba;
}

// A glyph neither the font nor a fallback has draws as a box: told once per
// font and code point, so a text in the wrong font shows in the log, not only
// in a picture.
void LabelTTF::noteMissingGlyphs(const std::vector<uint32_t>& codepoints) {
  if (!m_font) return;
  for (size_t i = 0; i < codepoints.size();) {
    const uint32_t cp = codepoints[i];
    const size_t n = EmojiSequences::length(codepoints, i);
    const Glyph g = glyphOf(codepoints, i, n);
    i += n;
    if (cp < 0x20 || !g.font || g.index != 0 || !m_font->noteMissingGlyph(cp)) continue;
    logTag("LabelTTF", "font %s has no glyph for U+%04X: it draws as a box", m_fontName.c_str(),
           static_cast<unsigned>(cp));
  }
}

}  // namespace engine
