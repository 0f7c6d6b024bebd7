/*
 * Draws a two-state toggle as three stacked sprites, a normal background, a pressed background and
 * a cross, and flips it when a touch ends inside. The press-state hooks swap the two backgrounds,
 * while setSelectedState shows or hides the cross without telling the listener. The sprites must
 * exist before those methods run, so init creates empty ones first.
 */
#include "engine/ui/CheckBox.h"

#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace engine {
namespace ui {

CheckBox* CheckBox::create() {
  auto* c = new CheckBox;
  if (c->init()) return static_cast<CheckBox*>(c->autorelease());
  delete c;
  return nullptr;
}

CheckBox::CheckBox() { m_touchEnabled = true; }

bool CheckBox::init() {
  m_background = replace(nullptr, "");
  m_backgroundSelected = replace(nullptr, "");
  m_cross = replace(nullptr, "");
  setSelectedState(false);
  return true;
}

// Falls back to an empty sprite when the file name is empty or fails to load, so callers get a
// sprite they can use without a null check.
Sprite* CheckBox::replace(Sprite* old, const std::string& file) {
  if (old) old->removeFromParent();
  Sprite* s = file.empty() ? nullptr : Sprite::create(file);
  if (!s) s = Sprite::create();
  addRenderer(s);
  return s;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross) {
  m_files[0] = background;
  m_files[1] = backgroundSelected;
  m_files[2] = cross;
  m_background = replace(m_background, background);
  m_backgroundSelected = replace(m_backgroundSelected, backgroundSelected);
  m_cross = replace(m_cross, cross);
  Widget::setSize(m_background->getContentSize());
  Vec2 c(m_contentSize.width / 2, m_contentSize.height / 2);
  for (Sprite* s : {m_background, m_backgroundSelected, m_cross}) s->setPosition(c);
  // The new sprites know nothing of the old state, so the cross and the press look are applied
  // again.
  setSelectedState(m_selected);
  onPressStateChangedToNormal();
}

void CheckBox::setSelectedState(bool selected) {
  m_selected = selected;
  m_cross->setVisible(selected);
}

void CheckBox::onPressStateChangedToNormal() {
  m_background->setVisible(true);
  m_backgroundSelected->setVisible(false);
}

void CheckBox::onPressStateChangedToPressed() {
  // Without a pressed texture the normal background stays up; hiding it would leave the box blank
  // during a press.
  if (!m_backgroundSelected->getTexture()) return;
  m_background->setVisible(false);
  m_backgroundSelected->setVisible(true);
}

void CheckBox::onWidgetTouchEnded(Touch* touch) {
  bool inside = hitTest(touch->getLocation());
  Widget::onWidgetTouchEnded(touch);
  if (!inside) return;
  setSelectedState(!m_selected);
  if (m_checkListener) {
    // Calling a copy lets the listener replace m_checkListener while it runs.
    auto l = m_checkListener;
    l(this, m_selected ? CHECKBOX_STATE_EVENT_SELECTED : CHECKBOX_STATE_EVENT_UNSELECTED);
  }
}

Node* CheckBox::getVirtualRenderer() { return m_background; }

void CheckBox::copySpecialProperties(const Widget* model) {
  auto* m = dynamic_cast<const CheckBox*>(model);
  if (!m) return;
  loadTextures(m->m_files[0], m->m_files[1], m->m_files[2]);
  setSelectedState(m->m_selected);
}

}  // namespace ui
}  // namespace engine
