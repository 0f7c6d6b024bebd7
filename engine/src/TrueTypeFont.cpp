#include "engine/TrueTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/FileUtils.h"

namespace engine {

namespace {
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

int roundPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }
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
  font->autorelease();
  return font;
}

TrueTypeFont::~TrueTypeFont() {
  if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
}

bool TrueTypeFont::setSize(int pixelSize) {
  if (pixelSize <= 0) return false;
  if (pixelSize == m_size) return true;
  if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(m_face), 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  m_size = pixelSize;
  return true;
}

int TrueTypeFont::advance(uint32_t codepoint, int pixelSize) {
  if (!setSize(pixelSize)) return 0;
  FT_Face face = static_cast<FT_Face>(m_face);
  if (FT_Load_Char(face, codepoint, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0) return 0;
  return roundPixels(face->glyph->advance.x);
}

int TrueTypeFont::ascender(int pixelSize) {
  if (!setSize(pixelSize)) return 0;
  return roundPixels(static_cast<FT_Face>(m_face)->size->metrics.ascender);
}

int TrueTypeFont::descender(int pixelSize) {
  if (!setSize(pixelSize)) return 0;
  return roundPixels(static_cast<FT_Face>(m_face)->size->metrics.descender);
}

bool TrueTypeFont::hasGlyph(uint32_t codepoint) const {
  return FT_Get_Char_Index(static_cast<FT_Face>(m_face), codepoint) != 0;
}

bool TrueTypeFont::renderGlyph(uint32_t codepoint, int pixelSize, float bold, GlyphBitmap& out) {
  out = GlyphBitmap();
  if (!setSize(pixelSize)) return false;
  FT_Face face = static_cast<FT_Face>(m_face);
  if (FT_Load_Char(face, codepoint, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0) return false;
  if (bold > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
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

}  // namespace engine
