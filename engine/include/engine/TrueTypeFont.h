// TrueTypeFont: one font file opened with FreeType, measured and rendered at
// any pixel size. Metrics come from the font alone, so a label's size is the
// same on every machine that has the same font file.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

struct GlyphBitmap {
  int width = 0, rows = 0;
  int left = 0, top = 0;  // from the pen position, top measured up from the baseline
  std::vector<uint8_t> coverage;
};

class TrueTypeFont : public Ref {
 public:
  // Null when the file cannot be read or is not a font.
  static TrueTypeFont* createWithFile(const std::string& fullPath);
  ~TrueTypeFont() override;

  // Pixels, rounded to whole pixels.
  int advance(uint32_t codepoint, int pixelSize);
  int ascender(int pixelSize);
  int descender(int pixelSize);  // negative
  int lineHeight(int pixelSize) { return ascender(pixelSize) - descender(pixelSize); }
  // bold: extra stroke width in pixels (0 for none).
  bool renderGlyph(uint32_t codepoint, int pixelSize, float bold, GlyphBitmap& out);
  // Whether the font has a glyph of its own for the code point; without one
  // it draws its "missing" box.
  bool hasGlyph(uint32_t codepoint) const;
  // True the first time a code point is noted, so a missing glyph is told once.
  bool noteMissingGlyph(uint32_t codepoint) { return m_missingNoted.insert(codepoint).second; }

 private:
  bool setSize(int pixelSize);
  void* m_face = nullptr;
  int m_size = 0;
  std::set<uint32_t> m_missingNoted;
};

}  // namespace engine
