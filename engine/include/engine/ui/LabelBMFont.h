// ui::LabelBMFont: the bitmap-font text widget.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class LabelBMFont;
namespace ui {

class LabelBMFont : public Widget {
 public:
  static LabelBMFont* create();
  bool init() override;
  // False when the font file cannot be read (the old font stays).
  bool setFntFile(const std::string& file);
  const std::string& getFntFile() const;
  void setText(const std::string& text);
  const std::string& getStringValue() const;
  engine::LabelBMFont* getLabelRenderer() const { return m_label; }
  Node* getVirtualRenderer() override;

 protected:
  Widget* createCloneInstance() const override { return LabelBMFont::create(); }
  void copySpecialProperties(const Widget* model) override;

 private:
  void fitToText();
  engine::LabelBMFont* m_label = nullptr;
};

}  // namespace ui
}  // namespace engine
