/*
 * Keeps a text and shows it, its password marks or the placeholder through a single label, which
 * also gives the widget its size. Changes to the text or its look end in refresh. The field opens
 * no keyboard itself: a touch lifted inside it notifies the listener, and typed input comes back
 * through insertText and deleteBackward, which notify in turn. The setters change the text without
 * an event.
 */
#include "engine/ui/TextField.h"

#include "engine/LabelTTF.h"
#include "engine/Touch.h"
#include "engine/Utf8.h"

namespace engine {
namespace ui {

TextField* TextField::create() {
  auto* t = new TextField;
  if (t->init()) return static_cast<TextField*>(t->autorelease());
  delete t;
  return nullptr;
}

TextField::TextField() { m_touchEnabled = true; }

bool TextField::init() {
  m_label = LabelTTF::create("", "", 20);
  addRenderer(m_label);
  refresh();
  return true;
}

void TextField::refresh() {
  std::string shown;
  if (m_text.empty()) {
    shown = m_placeHolder;
  } else if (m_password) {
    // One mark for each character, not each byte: two characters of three bytes each show two
    // marks.
    for (size_t i = Utf8::length(m_text); i > 0; --i) shown += m_passwordMark;
  } else {
    shown = m_text;
  }
  m_label->setString(shown);
  // The size is read after setString, as it depends on the new string, and the label is then
  // centred in it.
  Widget::setSize(m_label->getContentSize());
  m_label->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
}

void TextField::notify(TextFieldEventType type) {
  if (!m_fieldListener) return;
  auto l = m_fieldListener;
  l(this, type);
}

void TextField::setText(const std::string& text) {
  m_text = m_maxLengthEnabled ? Utf8::truncate(text, static_cast<size_t>(m_maxLength)) : text;
  refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
  m_placeHolder = text;
  refresh();
}

void TextField::setFontName(const std::string& name) {
  m_label->setFontName(name);
  refresh();
}

void TextField::setFontSize(float size) {
  m_label->setFontSize(size);
  refresh();
}

void TextField::setMaxLengthEnabled(bool enabled) {
  m_maxLengthEnabled = enabled;
  // Applies the limit to the text already held; switching the limit off does not bring back what
  // was cut.
  setText(m_text);
}

void TextField::setMaxLength(int length) {
  // A negative length would become a huge one in setText's cast to size_t.
  m_maxLength = length < 0 ? 0 : length;
  setText(m_text);
}

void TextField::setPasswordEnabled(bool enabled) {
  m_password = enabled;
  refresh();
}

void TextField::setPasswordStyleText(const std::string& mark) {
  m_passwordMark = mark.empty() ? "*" : mark;
  refresh();
}

void TextField::insertText(const std::string& text) {
  std::string joined = m_text + text;
  std::string before = m_text;
  setText(joined);
  // When the limit cuts off all that was typed, the text stays the same and no event goes out.
  if (m_text != before) notify(TEXTFIELD_EVENT_INSERT_TEXT);
}

void TextField::deleteBackward() {
  if (m_text.empty()) return;
  m_text = Utf8::withoutLast(m_text);
  refresh();
  notify(TEXTFIELD_EVENT_DELETE_BACKWARD);
}

void TextField::onWidgetTouchEnded(Touch* touch) {
  // Measured before the base handler, whose listener may move or resize the field.
  bool inside = hitTest(touch->getLocation());
  Widget::onWidgetTouchEnded(touch);
  if (inside) notify(TEXTFIELD_EVENT_ATTACH_WITH_IME);
}

Node* TextField::getVirtualRenderer() { return m_label; }

void TextField::copySpecialProperties(const Widget* model) {
  auto* m = dynamic_cast<const TextField*>(model);
  if (!m) return;
  m_label->setFontName(m->m_label->getFontName());
  m_label->setFontSize(m->m_label->getFontSize());
  m_placeHolder = m->m_placeHolder;
  m_passwordMark = m->m_passwordMark;
  m_maxLengthEnabled = m->m_maxLengthEnabled;
  m_maxLength = m->m_maxLength;
  m_password = m->m_password;
  // Comes last, since it cuts by the copied limit and redraws with the copied font, mark and
  // placeholder.
  setText(m->m_text);
}

}  // namespace ui
}  // namespace engine
