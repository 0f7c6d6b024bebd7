// LabelTTF: text drawn with a TrueType font into its own texture, shown as a
// sprite. The text is laid out in lines (explicit line breaks, and wrapping
// at the text area's width when one is set), aligned horizontally and
// vertically in the area, filled with the fill colour, optionally with an
// outline (stroke), a bolder stroke of the glyphs and a drop shadow. A
// character the font lacks comes from the font cache's glyph fallbacks
// (colour emoji keep their own colours); an emoji sequence (a flag, a skin
// tone, emoji joined by zero-width joiners) draws as the font's one glyph for
// it, or as its first emoji when the font has none. The
// texture is redrawn at once whenever the text or a style changes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

class TrueTypeFont;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class LabelTTF : public Sprite {
 public:
  static LabelTTF* create();
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                          const Size& dimensions, TextHAlignment h, TextVAlignment v = TextVAlignment::TOP);
  ~LabelTTF() override;
  bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                      TextHAlignment h, TextVAlignment v);

  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return m_fontName; }
  void setFontSize(float size);
  float getFontSize() const { return m_fontSize; }
  // Zero width: one line per explicit line; zero height: as tall as the text.
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return m_dimensions; }
  void setHorizontalAlignment(TextHAlignment a);
  TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
  void setVerticalAlignment(TextVAlignment a);
  TextVAlignment getVerticalAlignment() const { return m_vAlign; }

  void setFontFillColor(const Color3B& color, bool update = true);
  const Color3B& getFontFillColor() const { return m_fill; }
  void enableStroke(const Color3B& color, float size, bool update = true);
  void disableStroke(bool update = true);
  bool isStrokeEnabled() const { return m_strokeEnabled; }
  const Color3B& getStrokeColor() const { return m_strokeColor; }
  float getStrokeSize() const { return m_strokeSize; }
  void enableBold(float width, bool update = true);
  void disableBold(bool update = true);
  float getBoldWidth() const { return m_bold; }
  // Offset in points; opacity 0..1; the colour's alpha multiplies the opacity.
  void enableShadow(const Size& offset, float opacity, float blur, const Color4F& color = Color4F(0, 0, 0, 1),
                    bool update = true);
  void disableShadow(bool update = true);
  bool isShadowEnabled() const { return m_shadowEnabled; }
  const Size& getShadowOffset() const { return m_shadowOffset; }

  // The lines as laid out (after wrapping).
  const std::vector<std::string>& getLines() const { return m_lines; }
  size_t getLineCount() const { return m_lines.size(); }
  // Whether a real font was found (otherwise metrics are fixed and nothing is drawn).
  bool hasFont() const { return m_font != nullptr; }

 private:
  // The text as laid out: code points and pixel width of each line.
  struct Lines {
    std::vector<std::vector<uint32_t>> codepoints;
    std::vector<int> widths;
  };
  // The picture being drawn: its size, the outline's margin and the metrics
  // of the laid-out text.
  struct Canvas {
    int width = 0, height = 0;
    int pad = 0;
    int fontPixels = 1;
    int lineHeight = 0;
    int textHeight = 0;
  };

  // Redraws the texture in stages: lines, canvas, glyph coverage, outline,
  // colours, upload.
  void updateTexture();
  Lines layOutLines(int fontPixels, int wrap);
  Canvas measure(const Lines& lines, int fontPixels, int pad) const;
  std::vector<uint8_t> drawGlyphs(const Lines& lines, const Canvas& canvas, std::vector<uint8_t>& colour);
  std::vector<uint8_t> strokeOutline(const std::vector<uint8_t>& fill, const Canvas& canvas) const;
  std::vector<uint8_t> compose(const std::vector<uint8_t>& fill, const std::vector<uint8_t>& body, bool stroked,
                               const std::vector<uint8_t>& colour, const Canvas& canvas) const;
  void noteMissingGlyphs(const std::vector<uint32_t>& codepoints);
  // What draws one character or emoji sequence: a font (the label's own or a
  // glyph fallback) and its glyph; no font for a mark that draws nothing.
  struct Glyph {
    TrueTypeFont* font = nullptr;
    uint32_t index = 0;
  };
  // The character or sequence of `count` code points at `at` in `text`.
  Glyph glyphOf(const std::vector<uint32_t>& text, size_t at, size_t count);
  int advanceOf(const std::vector<uint32_t>& text, size_t at, size_t count, int size);
  int widthOf(const std::vector<uint32_t>& line, int size);
  int lineHeightOf(int size) const;

  std::string m_text;
  std::string m_fontName;
  float m_fontSize = 12;
  Size m_dimensions;
  TextHAlignment m_hAlign = TextHAlignment::LEFT;
  TextVAlignment m_vAlign = TextVAlignment::TOP;
  Color3B m_fill = Color3B::WHITE;
  bool m_strokeEnabled = false;
  Color3B m_strokeColor = Color3B::BLACK;
  float m_strokeSize = 0;
  float m_bold = 0;
  bool m_shadowEnabled = false;
  Size m_shadowOffset;
  float m_shadowOpacity = 0;
  Color4F m_shadowColor{0, 0, 0, 1};
  TrueTypeFont* m_font = nullptr;
  std::vector<std::string> m_lines;
};

}  // namespace engine
