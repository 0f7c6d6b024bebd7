/*
 * Reads the text form of a bitmap font description into glyph rectangles, metrics and kerning
 * pairs. createWithFile loads the text and passes on its folder, createWithText parses it and
 * checks that the atlas texture loads, and parse fills the maps line by line. A configuration that
 * fails either check is deleted, so callers get a usable autoreleased object or null.
 */
#include "engine/BMFontConfiguration.h"

#include <cstdlib>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// The value of key=value in a line; quotes are stripped. Empty when absent.
std::string field(const std::string& line, const char* key) {
  // The leading space makes a key match only at the start of a word, not as the tail of a longer
  // key; the line is padded so that its first word matches too.
  std::string k = std::string(" ") + key + "=";
  std::string padded = " " + line;
  size_t pos = padded.find(k);
  if (pos == std::string::npos) return std::string();
  pos += k.size();
  if (pos < padded.size() && padded[pos] == '"') {
    size_t end = padded.find('"', pos + 1);
    if (end == std::string::npos) return std::string();
    return padded.substr(pos + 1, end - pos - 1);
  }
  // The carriage return ends a value as well, because getline leaves it on lines that end in CR
  // LF.
  size_t end = padded.find_first_of(" \t\r", pos);
  return padded.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}

int number(const std::string& line, const char* key) {
  // A missing or non-numeric field reads as 0, since strtol returns 0 when it finds no digits.
  long v = std::strtol(field(line, key).c_str(), nullptr, 10);
  // Bounds any one value: a forged file must not overflow the layout maths.
  if (v > 65535) v = 65535;
  if (v < -65535) v = -65535;
  return static_cast<int>(v);
}

bool startsWith(const std::string& s, const char* prefix) { return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0; }

}  // namespace

BMFontConfiguration* BMFontConfiguration::createWithFile(const std::string& fntFile) {
  FileUtils::Bytes bytes;
  if (!FileUtils::getInstance()->getFileData(fntFile, bytes)) return nullptr;
  std::string folder;
  size_t slash = fntFile.rfind('/');
  // The slash stays in the folder, so "fonts/a.fnt" gives "fonts/" and the atlas name can simply
  // be appended.
  if (slash != std::string::npos) folder = fntFile.substr(0, slash + 1);
  return createWithText(std::string(bytes.begin(), bytes.end()), folder);
}

BMFontConfiguration* BMFontConfiguration::createWithText(const std::string& text, const std::string& folder) {
  auto* c = new BMFontConfiguration;
  if (!c->parse(text, folder) || !c->getTexture()) {
    delete c;
    return nullptr;
  }
  c->autorelease();
  return c;
}

bool BMFontConfiguration::parse(const std::string& text, const std::string& folder) {
  std::istringstream in(text);
  std::string line;
  bool common = false, page = false;
  while (std::getline(in, line)) {
    if (startsWith(line, "common ")) {
      m_lineHeight = number(line, "lineHeight");
      m_base = number(line, "base");
      // A line height of zero or less counts as no common line at all, which makes the parse fail.
      common = m_lineHeight > 0;
    } else if (startsWith(line, "page ")) {
      std::string file = field(line, "file");
      // Page 0 alone supplies the atlas.
      if (number(line, "id") == 0 && !file.empty()) {
        m_atlas = folder + file;
        page = true;
      }
    } else if (startsWith(line, "char ")) {
      int id = number(line, "id");
      if (id < 0) continue;
      BMFontGlyph g;
      g.rect = Rect(static_cast<float>(number(line, "x")), static_cast<float>(number(line, "y")),
                    static_cast<float>(number(line, "width")), static_cast<float>(number(line, "height")));
      if (g.rect.size.width < 0 || g.rect.size.height < 0) continue;
      g.xOffset = number(line, "xoffset");
      g.yOffset = number(line, "yoffset");
      g.xAdvance = number(line, "xadvance");
      m_glyphs[static_cast<uint32_t>(id)] = g;
    } else if (startsWith(line, "kerning ")) {
      // Packs the pair into one key, first in the high half and second in the low half. The cast
      // to uint32_t stops a negative second from spreading its sign bits over first.
      uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(number(line, "first"))) << 32) |
                     static_cast<uint32_t>(number(line, "second"));
      m_kerning[key] = number(line, "amount");
    }
  }
  return common && page;
}

Texture2D* BMFontConfiguration::getTexture() const { return TextureCache::getInstance()->addImage(m_atlas); }

// The pointer leads into m_glyphs, so it is valid only while this configuration lives.
const BMFontGlyph* BMFontConfiguration::glyph(uint32_t codepoint) const {
  auto it = m_glyphs.find(codepoint);
  return it == m_glyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
  auto it = m_kerning.find((static_cast<uint64_t>(first) << 32) | second);
  return it == m_kerning.end() ? 0 : it->second;
}

}  // namespace engine
