/*
 * Lays out text in a bitmap font and draws it as one textured quad per visible glyph. The setters
 * store their value and run layout, which breaks the text into lines, places each glyph in the
 * label's local space and sets the content size. draw only transforms those stored rectangles and
 * adds the current colour, opacity, blend and program, so changes to these need no new layout. The
 * font configuration comes from FontCache and is held until it is replaced or the label is
 * destroyed.
 */
#include "engine/LabelBMFont.h"

#include <algorithm>

#include "engine/BMFontConfiguration.h"
#include "engine/FontCache.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/Utf8.h"

namespace engine {

LabelBMFont* LabelBMFont::create() {
  auto* l = new LabelBMFont;
  l->autorelease();
  return l;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
  auto* l = new LabelBMFont;
  if (l->initWithString(text, fntFile, width, alignment)) return static_cast<LabelBMFont*>(l->autorelease());
  delete l;
  return nullptr;
}

LabelBMFont::LabelBMFont() {
  m_anchorPoint = Vec2(0.5f, 0.5f);
  m_cascadeOpacity = true;
  m_cascadeColor = true;
}

LabelBMFont::~LabelBMFont() { safeRelease(m_config); }

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
  m_text = text;
  m_width = width;
  m_alignment = alignment;
  // The other settings are stored first, so the single layout run by setFntFile already sees them.
  return setFntFile(fntFile);
}

bool LabelBMFont::setFntFile(const std::string& fntFile) {
  BMFontConfiguration* config = FontCache::getInstance()->bmFontForFile(fntFile);
  // A font that cannot be loaded leaves the previous font, name and layout in place.
  if (!config) return false;
  safeAssign(m_config, config);
  m_fntFile = fntFile;
  layout();
  return true;
}

void LabelBMFont::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  layout();
}

void LabelBMFont::setWidth(float width) {
  m_width = width;
  layout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
  m_alignment = alignment;
  layout();
}

// Wraps greedily: characters join the current line until one would pass m_width, then the text
// after the last space moves down. A width of zero or less turns wrapping off, and the label
// becomes as wide as its widest line.
void LabelBMFont::layout() {
  m_glyphs.clear();
  if (!m_config) {
    setContentSize(Size());
    return;
  }
  struct Line {
    std::vector<uint32_t> cps;
    int width = 0;
  };
  auto advanceOf = [&](uint32_t cp) {
    const BMFontGlyph* g = m_config->glyph(cp);
    // A character the font lacks takes no room here and is skipped when glyphs are placed, so the
    // two passes agree.
    return g ? g->xAdvance : 0;
  };
  std::vector<Line> lines(1);
  for (uint32_t cp : Utf8::decode(m_text)) {
    if (cp == '\n') {
      lines.emplace_back();
      continue;
    }
    Line& line = lines.back();
    int adv = advanceOf(cp);
    // A space never starts a new line, it may hang past the edge; a line holding nothing yet
    // accepts any character, however wide.
    if (m_width > 0 && line.width + adv > m_width && !line.cps.empty() && cp != ' ') {
      // Without a space the cut stays at the end and the word is split before cp. With advances of
      // 10 and a width of 50, "ab cde" overflows at 'e': the cut is 3, "ab" stays with width 20,
      // "cd" moves down and 'e' joins it for 30.
      size_t cut = line.cps.size();
      for (size_t i = line.cps.size(); i > 0; --i) {
        if (line.cps[i - 1] == ' ') {
          cut = i;
          break;
        }
      }
      Line next;
      next.cps.assign(line.cps.begin() + static_cast<long>(cut), line.cps.end());
      line.cps.resize(cut);
      while (!line.cps.empty() && line.cps.back() == ' ') line.cps.pop_back();
      line.width = 0;
      for (uint32_t c : line.cps) line.width += advanceOf(c);
      for (uint32_t c : next.cps) next.width += advanceOf(c);
      lines.push_back(next);
    }
    // Fetched again because adding a line may have moved the vector's storage, leaving the earlier
    // reference invalid.
    lines.back().cps.push_back(cp);
    lines.back().width += adv;
  }
  int lineHeight = m_config->getLineHeight();
  int maxWidth = 0;
  for (auto& l : lines) maxWidth = std::max(maxWidth, l.width);
  float width = m_width > 0 ? m_width : static_cast<float>(maxWidth);
  float height = static_cast<float>(lineHeight * static_cast<int>(lines.size()));
  for (size_t li = 0; li < lines.size(); ++li) {
    float x = 0;
    if (m_alignment == TextHAlignment::CENTER) x = (width - lines[li].width) / 2;
    else if (m_alignment == TextHAlignment::RIGHT) x = width - lines[li].width;
    // Zero stands for no previous character, so kerning does not carry over from the line above.
    uint32_t prev = 0;
    for (uint32_t cp : lines[li].cps) {
      const BMFontGlyph* g = m_config->glyph(cp);
      if (!g) continue;
      x += m_config->kerning(prev, cp);
      prev = cp;
      // The font measures down from the line's top while local y grows upwards. With two lines of
      // height 20, a glyph on the second with yOffset 3 has its top at 40 - 23 = 17.
      float top = height - (static_cast<float>(li) * lineHeight + g->yOffset);
      // Glyphs without a picture, such as a typical space, produce no quad but still advance x.
      if (g->rect.size.width > 0 && g->rect.size.height > 0) {
        m_glyphs.push_back({g->rect, Rect(x + g->xOffset, top - g->rect.size.height, g->rect.size.width,
                                          g->rect.size.height)});
      }
      x += g->xAdvance;
    }
  }
  setContentSize(Size(width, height));
}

void LabelBMFont::draw(Renderer& renderer) {
  if (!m_config) return;
  Texture2D* texture = m_config->getTexture();
  if (!texture) return;
  float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
  const AffineTransform& t = m_worldTransform;
  for (const Placed& p : m_glyphs) {
    Quad q = Quad::forRect(t, p.local.getMinX(), p.local.getMinY(), p.local.getMaxX(), p.local.getMaxY());
    // Atlas rectangles are in pixels, so dividing by the texture's size turns them into 0 to 1
    // coordinates.
    q.setTextureCoords(p.atlasRect.getMinX() / tw, p.atlasRect.getMinY() / th, p.atlasRect.getMaxX() / tw,
                       p.atlasRect.getMaxY() / th);
    q.texture = texture;
    q.color = Color4B(m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity);
    q.blend = m_blend;
    q.program = m_shaderProgram;
    renderer.drawQuad(q);
  }
}

}  // namespace engine
