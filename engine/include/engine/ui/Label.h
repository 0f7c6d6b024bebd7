// ui::Label: the text widget, drawn by a TTF label and sized to its text (or
// to its text area when one is set).
#pragma once
#include <string>

#include "engine/LabelTTF.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Label : public Widget {
 public:
  static Label* create();
  bool init() override;

  void setText(const std::string& text);
  const std::string& getStringValue() const;
  void setFontName(const std::string& name);
  const std::string& getFontName() const;
  void setFontSize(float size);
  float getFontSize() const;
  void setTextAreaSize(const Size& size);
  void setTextHorizontalAlignment(TextHAlignment a);
  void setTextVerticalAlignment(TextVAlignment a);
  LabelTTF* getLabelRenderer() const { return m_label; }
  Node* getVirtualRenderer() override { return m_label; }

 protected:
  Widget* createCloneInstance() const override { return Label::create(); }
  void copySpecialProperties(const Widget* model) override;

 private:
  void fitToText();
  LabelTTF* m_label = nullptr;
};

}  // namespace ui
}  // namespace engine
