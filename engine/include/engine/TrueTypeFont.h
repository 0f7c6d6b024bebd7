// TrueTypeFont: one font file opened with FreeType, measured and rendered at
// any pixel size. Metrics come from the font alone, so a label's size is the
// same on every machine that has the same font file. A font of bitmap strikes
// only (a colour emoji font) is drawn from its nearest strike, scaled.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class SequenceShaper;

struct GlyphBitmap {
  int width = 0, rows = 0;
  int left = 0, top = 0;  // from the pen position, top measured up from the baseline
  std::vector<uint8_t> coverage;
  // Straight-alpha RGBA of a colour glyph (its alpha is also the coverage);
  // empty for a plain glyph, which takes the label's colours.
  std::vector<uint8_t> rgba;
};

class TrueTypeFont : public Ref {
 public:
  // Null when the file cannot be read or is not a font.
  static TrueTypeFont* createWithFile(const std::string& fullPath);
  ~TrueTypeFont() override;

  // Pixels, rounded to whole pixels.
  int advance(uint32_t codepoint, int pixelSize) { return glyphAdvance(glyphIndex(codepoint), pixelSize); }
  int ascender(int pixelSize);
  int descender(int pixelSize);  // negative
  int lineHeight(int pixelSize) { return ascender(pixelSize) - descender(pixelSize); }
  // bold: extra stroke width in pixels (0 for none).
  bool renderGlyph(uint32_t codepoint, int pixelSize, float bold, GlyphBitmap& out) {
    return renderGlyphAt(glyphIndex(codepoint), pixelSize, bold, out);
  }
  // The same by the font's own glyph index (0 is its "missing" box).
  uint32_t glyphIndex(uint32_t codepoint) const;
  int glyphAdvance(uint32_t glyph, int pixelSize);
  bool renderGlyphAt(uint32_t glyph, int pixelSize, float bold, GlyphBitmap& out);
  // The one glyph the font draws an emoji sequence as, 0 when it has none.
  uint32_t joinedGlyph(const std::vector<uint32_t>& sequence);
  // Whether the font has a glyph of its own for the code point; without one
  // it draws its "missing" box.
  bool hasGlyph(uint32_t codepoint) const { return glyphIndex(codepoint) != 0; }
  // Whether its glyphs are pictures in their own colours.
  bool isColor() const;
  // True the first time a code point is noted, so a missing glyph is told once.
  bool noteMissingGlyph(uint32_t codepoint) { return m_missingNoted.insert(codepoint).second; }

 private:
  bool setSize(int pixelSize);
  bool renderStrikeGlyph(uint32_t glyph, int pixelSize, GlyphBitmap& out);
  void* m_face = nullptr;
  std::string m_path;
  std::unique_ptr<SequenceShaper> m_shaper;  // made for the first sequence
  int m_size = 0;
  // Strike fonts: the pixel size asked for over the strike's own, and the
  // advances met so far by glyph and pixel size.
  double m_strikeScale = 1;
  std::map<uint64_t, int> m_strikeAdvances;
  std::set<uint32_t> m_missingNoted;
};

}  // namespace engine
