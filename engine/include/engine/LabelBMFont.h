// LabelBMFont: text drawn from a bitmap font's page picture, one quad per
// character, tinted by the label's displayed colour and opacity. Lines break
// at explicit line breaks and, with a width set, at the last blank that fits.
#pragma once
#include <string>
#include <vector>

#include "engine/LabelTTF.h"
#include "engine/Node.h"

namespace engine {

class BMFontConfiguration;

class LabelBMFont : public Node {
 public:
  static LabelBMFont* create();
  // Null when the font file cannot be read.
  static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                             TextHAlignment alignment = TextHAlignment::LEFT);
  LabelBMFont();
  ~LabelBMFont() override;
  bool initWithString(const std::string& text, const std::string& fntFile, float width, TextHAlignment alignment);

  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  // False (and the old font kept) when the file cannot be read.
  bool setFntFile(const std::string& fntFile);
  const std::string& getFntFile() const { return m_fntFile; }
  void setWidth(float width);
  void setAlignment(TextHAlignment alignment);
  void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }

  void draw(Renderer& renderer) override;

 private:
  struct Placed {
    Rect atlasRect;
    Rect local;
  };
  void layout();

  std::string m_text;
  std::string m_fntFile;
  float m_width = 0;
  TextHAlignment m_alignment = TextHAlignment::LEFT;
  BMFontConfiguration* m_config = nullptr;
  BlendFunc m_blend;
  std::vector<Placed> m_glyphs;
};

}  // namespace engine
