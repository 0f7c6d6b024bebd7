/*
 * Wraps the engine's bitmap-font label as a widget that takes its size from the rendered text.
 * Changing the text or font file remeasures and recentres it through fitToText.
 */
#include "engine/LabelBMFont.h"
#include "engine/ui/LabelBMFont.h"

namespace engine {
namespace ui {

LabelBMFont* LabelBMFont::create() {
  auto* l = new LabelBMFont;
  if (l->init()) return static_cast<LabelBMFont*>(l->autorelease());
  delete l;
  return nullptr;
}

bool LabelBMFont::init() {
  // The engine:: prefix is needed: inside this namespace the bare name means the widget itself.
  m_label = engine::LabelBMFont::create();
  addRenderer(m_label);
  return true;
}

void LabelBMFont::fitToText() {
  Widget::setSize(m_label->getContentSize());
  m_label->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
}

bool LabelBMFont::setFntFile(const std::string& file) {
  bool ok = m_label->setFntFile(file);
  // Runs even if the font failed to load, so the widget's size matches whatever the label now
  // holds.
  fitToText();
  return ok;
}

const std::string& LabelBMFont::getFntFile() const { return m_label->getFntFile(); }

void LabelBMFont::setText(const std::string& text) {
  m_label->setString(text);
  fitToText();
}

const std::string& LabelBMFont::getStringValue() const { return m_label->getString(); }

Node* LabelBMFont::getVirtualRenderer() { return m_label; }

void LabelBMFont::copySpecialProperties(const Widget* model) {
  auto* m = dynamic_cast<const LabelBMFont*>(model);
  if (!m) return;
  m_label->setString(m->getStringValue());
  if (!m->getFntFile().empty()) setFntFile(m->getFntFile());
  // Covers a model with no font file, where setFntFile and its own fit are skipped.
  fitToText();
}

}  // namespace ui
}  // namespace engine
