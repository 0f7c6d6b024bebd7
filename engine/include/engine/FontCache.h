// FontCache: opened TrueType fonts and parsed bitmap-font files by name.
// A font name is looked up as given, then under "fonts/"; a name that finds
// no file uses the fallback font, when one is set. A character a font lacks
// is looked for in the glyph fallbacks, in order, as a phone's text system
// falls back on its emoji and symbol fonts.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class BMFontConfiguration;
class TrueTypeFont;

class FontCache {
 public:
  static FontCache* getInstance();

  // Null when neither the name nor the fallback gives a font.
  TrueTypeFont* fontForName(const std::string& fontName);
  void setFallbackFont(const std::string& path) { m_fallback = path; }
  const std::string& getFallbackFont() const { return m_fallback; }
  // The fonts searched, in order, for a character a label's font lacks; each
  // opened when first needed. By default the emoji and symbol fonts the
  // assets carry under "fonts/fallback/".
  void setGlyphFallbacks(const std::vector<std::string>& fontNames);
  const std::vector<std::string>& getGlyphFallbacks() const { return m_glyphFallbacks; }
  // The font that draws the code point: the given one when it has it, else
  // the first glyph fallback that does, else the given one (its box).
  TrueTypeFont* fontForGlyph(TrueTypeFont* font, uint32_t codepoint);
  // The font that draws an emoji sequence: of the given one and the glyph
  // fallbacks, the first colour font that has every code point of it, else
  // the first other font that has them, else the font of its first.
  TrueTypeFont* fontForSequence(TrueTypeFont* font, const std::vector<uint32_t>& sequence);
  // Null when the .fnt file is missing or malformed.
  BMFontConfiguration* bmFontForFile(const std::string& fntFile);
  void purge();

 private:
  // The glyph fallback at index i, opened when first asked for; null when missing.
  TrueTypeFont* glyphFallback(size_t i);

  std::map<std::string, TrueTypeFont*> m_fonts;
  std::map<std::string, BMFontConfiguration*> m_bmFonts;
  std::string m_fallback;
  std::vector<std::string> m_glyphFallbacks{"fonts/fallback/NotoColorEmoji.ttf", "fonts/fallback/DejaVuSans.ttf"};
  // Opened fallbacks, index for index (null for one not found), and which
  // were looked for (a missing one is told once).
  std::vector<TrueTypeFont*> m_glyphFonts;
  std::vector<bool> m_glyphFontTried;
};

}  // namespace engine
