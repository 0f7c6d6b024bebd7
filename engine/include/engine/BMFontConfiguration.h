// BMFontConfiguration: a parsed bitmap-font description (the text form of
// the .fnt format: common, page, char and kerning lines) and its page
// picture, which must sit next to the .fnt file.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D;

struct BMFontGlyph {
  Rect rect;  // in the page picture, pixels, top-left origin
  int xOffset = 0, yOffset = 0, xAdvance = 0;
};

class BMFontConfiguration : public Ref {
 public:
  // Null when the file is missing, lacks its common or page line, or its page
  // picture cannot be loaded.
  static BMFontConfiguration* createWithFile(const std::string& fntFile);
  static BMFontConfiguration* createWithText(const std::string& text, const std::string& folder);

  int getLineHeight() const { return m_lineHeight; }
  int getBase() const { return m_base; }
  const std::string& getAtlasName() const { return m_atlas; }
  Texture2D* getTexture() const;
  // Null for a character the font lacks.
  const BMFontGlyph* glyph(uint32_t codepoint) const;
  int kerning(uint32_t first, uint32_t second) const;

 private:
  bool parse(const std::string& text, const std::string& folder);

  int m_lineHeight = 0;
  int m_base = 0;
  std::string m_atlas;
  std::map<uint32_t, BMFontGlyph> m_glyphs;
  std::map<uint64_t, int> m_kerning;
};

}  // namespace engine
