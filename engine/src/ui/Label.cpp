/*
 * Wraps a LabelTTF as a widget whose size follows its text. The setters for text, font, font size
 * and text area pass the value on and then call fitToText, which measures the label again and
 * centres it. A size given from outside therefore lasts until the next of those calls.
 */
#include "engine/ui/Label.h"

namespace engine {
namespace ui {

Label* Label::create() {
  auto* l = new Label;
  if (l->init()) return static_cast<Label*>(l->autorelease());
  delete l;
  return nullptr;
}

bool Label::init() {
  m_label = LabelTTF::create("", "", 20);
  addRenderer(m_label);
  fitToText();
  return true;
}

// Takes the size first, because the centre is worked out from the m_contentSize it leaves behind.
void Label::fitToText() {
  Widget::setSize(m_label->getContentSize());
  m_label->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
}

void Label::setText(const std::string& text) {
  m_label->setString(text);
  fitToText();
}

const std::string& Label::getStringValue() const { return m_label->getString(); }

void Label::setFontName(const std::string& name) {
  m_label->setFontName(name);
  fitToText();
}

const std::string& Label::getFontName() const { return m_label->getFontName(); }

void Label::setFontSize(float size) {
  m_label->setFontSize(size);
  fitToText();
}

float Label::getFontSize() const { return m_label->getFontSize(); }

void Label::setTextAreaSize(const Size& size) {
  m_label->setDimensions(size);
  fitToText();
}

void Label::setTextHorizontalAlignment(TextHAlignment a) { m_label->setHorizontalAlignment(a); }
void Label::setTextVerticalAlignment(TextVAlignment a) { m_label->setVerticalAlignment(a); }

// Copies straight between the inner labels rather than through the setters above, so the widget is
// measured once, at the end, when the font, area, effects and string are all in place.
void Label::copySpecialProperties(const Widget* model) {
  auto* m = dynamic_cast<const Label*>(model);
  if (!m) return;
  LabelTTF* src = m->m_label;
  m_label->setFontName(src->getFontName());
  m_label->setFontSize(src->getFontSize());
  m_label->setDimensions(src->getDimensions());
  m_label->setHorizontalAlignment(src->getHorizontalAlignment());
  m_label->setVerticalAlignment(src->getVerticalAlignment());
  m_label->setFontFillColor(src->getFontFillColor(), false);
  // Stroke and bold are switched on just when the model has them; a width of 0 counts as no bold.
  if (src->isStrokeEnabled()) m_label->enableStroke(src->getStrokeColor(), src->getStrokeSize(), false);
  if (src->getBoldWidth() > 0) m_label->enableBold(src->getBoldWidth(), false);
  m_label->setString(src->getString());
  m_label->setFontFillColor(src->getFontFillColor(), true);
  fitToText();
}

}  // namespace ui
}  // namespace engine
