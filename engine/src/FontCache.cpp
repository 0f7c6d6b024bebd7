/*
 * Loads fonts once and hands out borrowed pointers, holding one reference to each cached font.
 * fontForName and bmFontForFile fill maps keyed by the requested name, while the glyph fallbacks
 * form a separate ordered list loaded on first need. fontForGlyph and fontForSequence consult that
 * list when the chosen font lacks a character. Callers that keep a font past a purge must retain
 * it.
 */
#include "engine/FontCache.h"

#include "engine/BMFontConfiguration.h"
#include "engine/EmojiSequences.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TrueTypeFont.h"

namespace engine {

FontCache* FontCache::getInstance() {
  static FontCache* cache = new FontCache;
  return cache;
}

TrueTypeFont* FontCache::fontForName(const std::string& fontName) {
  auto it = m_fonts.find(fontName);
  if (it != m_fonts.end()) return it->second;
  FileUtils* fu = FileUtils::getInstance();
  std::string path = fontName.empty() ? std::string() : fu->fullPathForFilename(fontName);
  // The name is tried as given, then under "fonts/", and last the general fallback is used. An
  // empty name goes straight to the fallback and logs nothing if that fails.
  if (path.empty() && !fontName.empty()) path = fu->fullPathForFilename("fonts/" + fontName);
  TrueTypeFont* font = path.empty() ? nullptr : TrueTypeFont::createWithFile(path);
  if (!font && !m_fallback.empty()) {
    std::string fallback = fu->fullPathForFilename(m_fallback);
    if (!fallback.empty()) font = TrueTypeFont::createWithFile(fallback);
  }
  if (!font) {
    if (!fontName.empty()) logTag("FontCache", "no font for %s", fontName.c_str());
    return nullptr;
  }
  font->retain();
  // Filed under the requested name even when the fallback was loaded, so the next lookup does no
  // file work. Failures are not stored and are tried again.
  m_fonts[fontName] = font;
  return font;
}

void FontCache::setGlyphFallbacks(const std::vector<std::string>& fontNames) {
  // The loaded fonts belong to the old list by index, so they must go before the names change;
  // glyphFallback sizes both vectors anew.
  for (TrueTypeFont* f : m_glyphFonts) safeRelease(f);
  m_glyphFonts.clear();
  m_glyphFontTried.clear();
  m_glyphFallbacks = fontNames;
}

TrueTypeFont* FontCache::glyphFallback(size_t i) {
  m_glyphFonts.resize(m_glyphFallbacks.size(), nullptr);
  m_glyphFontTried.resize(m_glyphFallbacks.size(), false);
  // One not found is looked for again next time: the search paths may not
  // have been set yet.
  if (!m_glyphFonts[i]) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(m_glyphFallbacks[i]);
    TrueTypeFont* f = path.empty() ? nullptr : TrueTypeFont::createWithFile(path);
    if (f) {
      f->retain();
      m_glyphFonts[i] = f;
    } else if (!m_glyphFontTried[i]) {
      logTag("FontCache", "no glyph fallback font %s", m_glyphFallbacks[i].c_str());
    }
    m_glyphFontTried[i] = true;
  }
  return m_glyphFonts[i];
}

TrueTypeFont* FontCache::fontForGlyph(TrueTypeFont* font, uint32_t codepoint) {
  if (!font || font->hasGlyph(codepoint)) return font;
  for (size_t i = 0; i < m_glyphFallbacks.size(); ++i) {
    TrueTypeFont* f = glyphFallback(i);
    if (f && f != font && f->hasGlyph(codepoint)) return f;
  }
  // With no better match the original font is returned, so the result is null only when the font
  // passed in was null.
  return font;
}

TrueTypeFont* FontCache::fontForSequence(TrueTypeFont* font, const std::vector<uint32_t>& sequence) {
  if (!font || sequence.empty()) return font;
  // The emoji selector is in no font's character map: shaping reads it and
  // drops it.
  auto hasAll = [&](TrueTypeFont* f) {
    for (uint32_t cp : sequence) {
      if (cp != EmojiSequences::kEmojiSelector && !f->hasGlyph(cp)) return false;
    }
    return true;
  };
  // A sequence asks for the emoji picture: a colour font first, then the
  // rest, each pass in the usual order.
  for (bool colour : {true, false}) {
    if (font->isColor() == colour && hasAll(font)) return font;
    for (size_t i = 0; i < m_glyphFallbacks.size(); ++i) {
      TrueTypeFont* f = glyphFallback(i);
      if (f && f != font && f->isColor() == colour && hasAll(f)) return f;
    }
  }
  // No font has it all, so the first code point alone decides.
  return fontForGlyph(font, sequence.front());
}

BMFontConfiguration* FontCache::bmFontForFile(const std::string& fntFile) {
  auto it = m_bmFonts.find(fntFile);
  if (it != m_bmFonts.end()) return it->second;
  BMFontConfiguration* config = BMFontConfiguration::createWithFile(fntFile);
  if (!config) {
    logTag("FontCache", "cannot read bitmap font %s", fntFile.c_str());
    return nullptr;
  }
  config->retain();
  m_bmFonts[fntFile] = config;
  return config;
}

void FontCache::purge() {
  // Labels hold what they use; only unused entries go.
  for (auto it = m_fonts.begin(); it != m_fonts.end();) {
    // A count of one is the cache's own reference. Glyph fallback fonts are not touched here;
    // setGlyphFallbacks releases them.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = m_fonts.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = m_bmFonts.begin(); it != m_bmFonts.end();) {
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = m_bmFonts.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
