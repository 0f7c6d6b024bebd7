/*
 * Shows a one-line view of an editable text over a stretched background and reports edits to a
 * delegate. Setters change the stored state and call refresh, which alone decides whether the
 * label shows the placeholder, asterisks or the text. A touch that begins and ends inside opens
 * editing; the host then feeds text through hostInput or deleteBackward and closes with
 * endEditing.
 */
#include "engine/EditBox.h"

#include "engine/Scale9Sprite.h"
#include "engine/Touch.h"
#include "engine/Utf8.h"

namespace engine {

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
  if (!background) return nullptr;
  auto* box = new EditBox;
  box->Layer::init();
  box->m_touchMode = TouchMode::OneByOne;
  box->m_swallows = true;
  box->m_touchEnabled = true;
  box->ignoreAnchorPointForPosition(false);
  box->setAnchorPoint(Vec2(0.5f, 0.5f));
  // This reference is separate from the one the child list holds, and the destructor gives it
  // back. The qualified Node::addChild calls bypass any override of addChild in a derived class.
  safeAssign(box->m_background, background);
  box->Node::addChild(background, -1);
  box->m_label = LabelTTF::create("", "", 20, size, TextHAlignment::LEFT, TextVAlignment::CENTER);
  box->Node::addChild(box->m_label);
  // Runs after both children exist, because setContentSize sizes and centres whichever of them it
  // finds.
  box->setContentSize(size);
  box->refresh();
  box->autorelease();
  return box;
}

EditBox::~EditBox() { safeRelease(m_background); }

void EditBox::setContentSize(const Size& size) {
  Layer::setContentSize(size);
  if (m_background) {
    m_background->setPreferredSize(size);
    m_background->setPosition(Vec2(size.width / 2, size.height / 2));
  }
  if (m_label) {
    m_label->setDimensions(size);
    m_label->setPosition(Vec2(size.width / 2, size.height / 2));
  }
}

void EditBox::refresh() {
  if (!m_label) return;
  if (m_text.empty()) {
    m_label->setFontFillColor(m_placeholderColor, false);
    m_label->setString(m_placeHolder);
  } else if (isPassword()) {
    m_label->setFontFillColor(m_fontColor, false);
    // One asterisk for each unit Utf8::length counts, not for each byte, so a two-byte letter
    // shows as one.
    m_label->setString(std::string(Utf8::length(m_text), '*'));
  } else {
    m_label->setFontFillColor(m_fontColor, false);
    m_label->setString(m_text);
  }
  m_label->setFontFillColor(m_text.empty() ? m_placeholderColor : m_fontColor, true);
}

const std::string& EditBox::getDisplayedText() const { return m_label->getString(); }

// A limit of zero or less means no limit. The delegate is not told here; hostInput does that for
// typed text.
void EditBox::setText(const std::string& text) {
  m_text = m_maxLength > 0 ? Utf8::truncate(text, static_cast<size_t>(m_maxLength)) : text;
  refresh();
}

void EditBox::setFont(const std::string& name, float size) {
  m_label->setFontName(name);
  m_label->setFontSize(size);
}
void EditBox::setFontName(const std::string& name) { m_label->setFontName(name); }
void EditBox::setFontSize(float size) { m_label->setFontSize(size); }

void EditBox::setFontColor(const Color3B& color) {
  m_fontColor = color;
  refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
  m_placeHolder = text;
  refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
  m_placeholderColor = color;
  refresh();
}

void EditBox::setTextHorizontalAlignment(TextHAlignment alignment) { m_label->setHorizontalAlignment(alignment); }

void EditBox::setMaxLength(int length) {
  m_maxLength = length;
  // Cuts the current text to the new limit. What is cut is lost: raising the limit later does not
  // bring it back.
  setText(m_text);
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
  m_inputFlag = flag;
  refresh();
}

void EditBox::beginEditing() {
  if (m_editing || !m_enabled) return;
  m_editing = true;
  if (m_delegate) m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::hostInput(const std::string& text) {
  std::string before = m_text;
  setText(text);
  // Compared after truncation: with a limit of 3 and "abc" stored, input "abcd" becomes "abc"
  // again and the delegate hears nothing.
  if (m_delegate && m_text != before) m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::deleteBackward() {
  if (m_text.empty()) return;
  m_text = Utf8::withoutLast(m_text);
  refresh();
  if (m_delegate) m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::endEditing(bool returnPressed) {
  if (!m_editing) return;
  // Cleared before the callbacks, so a delegate that calls endEditing again returns at once.
  m_editing = false;
  retain();  // a delegate may remove the box
  if (m_delegate) {
    m_delegate->editBoxEditingDidEnd(this);
    if (returnPressed) m_delegate->editBoxReturn(this);
  }
  release();
}

bool EditBox::inside(Touch* touch) const {
  // A hidden ancestor hides the box too, so the whole parent chain must be visible before the
  // position counts.
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  Vec2 p = convertToNodeSpace(touch->getLocation());
  return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(p);
}

bool EditBox::onTouchBegan(Touch* touch, Event*) { return m_enabled && inside(touch); }

void EditBox::onTouchEnded(Touch* touch, Event*) {
  // A finger that slides off before lifting opens nothing. beginEditing checks m_enabled again, in
  // case the box was disabled during the touch.
  if (inside(touch)) beginEditing();
}

}  // namespace engine
