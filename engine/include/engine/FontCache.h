// FontCache: opened TrueType fonts and parsed bitmap-font files by name.
// A font name is looked up as given, then under "fonts/"; a name that finds
// no file uses the fallback font, when one is set.
#pragma once
#include <map>
#include <string>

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
  // Null when the .fnt file is missing or malformed.
  BMFontConfiguration* bmFontForFile(const std::string& fntFile);
  void purge();

 private:
  std::map<std::string, TrueTypeFont*> m_fonts;
  std::map<std::string, BMFontConfiguration*> m_bmFonts;
  std::string m_fallback;
};

}  // namespace engine
