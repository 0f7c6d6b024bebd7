/*
 * Gives interface elements their shared state, touch reaction and cloning. A touch arrives as a
 * start, then moves, then an end or a cancel; each handler notes the position and updates the
 * pressed look before fire tells the listener. Looks go through setBrightStyle, which calls one of
 * three hooks. Cloning makes an empty instance, then copies the common properties, the type's own
 * properties and the children, in that order.
 */
#include "engine/ui/Widget.h"

#include "engine/Touch.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

Widget* Widget::create() {
  auto* w = new Widget;
  if (w->init()) return static_cast<Widget*>(w->autorelease());
  delete w;
  return nullptr;
}

Widget::Widget() {
  m_anchorPoint = Vec2(0.5f, 0.5f);
  // Renderers follow the widget's colour and opacity.
  m_cascadeColor = true;
  m_cascadeOpacity = true;
}

Widget::~Widget() = default;

bool Widget::init() { return true; }

void Widget::setSize(const Size& size) {
  Node::setContentSize(size);
  // Runs even when the size is unchanged, so subclasses lay out again on each call.
  onSizeChanged();
}

void Widget::setEnabled(bool enabled) { m_enabled = enabled; }

void Widget::setBright(bool bright) {
  m_bright = bright;
  // The None style stands for the disabled look.
  setBrightStyle(bright ? BrightStyle::Normal : BrightStyle::None);
}

void Widget::setBrightStyle(BrightStyle style) {
  m_brightStyle = style;
  switch (style) {
    case BrightStyle::Normal: onPressStateChangedToNormal(); break;
    case BrightStyle::Highlight: onPressStateChangedToPressed(); break;
    case BrightStyle::None: onPressStateChangedToDisabled(); break;
  }
}

void Widget::setFocused(bool focused) {
  m_focused = focused;
  // A widget that is not bright records its focus but keeps the disabled look.
  if (!m_bright) {
    setBrightStyle(BrightStyle::None);
    return;
  }
  setBrightStyle(focused ? BrightStyle::Highlight : BrightStyle::Normal);
}

void Widget::addTouchEventListener(Ref* target, SEL_TouchEvent selector) {
  m_listenerTarget = target;  // not retained: the target owns the widget
  m_listenerSelector = selector;
  // Registering one kind of listener drops the other, so the latest call wins.
  m_listener = nullptr;
}

void Widget::addTouchEventListener(std::function<void(Ref*, TouchEventType)> listener) {
  m_listener = std::move(listener);
  m_listenerTarget = nullptr;
  m_listenerSelector = nullptr;
}

void Widget::fire(TouchEventType type) {
  retain();  // the listener may remove this widget
  if (m_listener) {
    // A copy, since assigning a new listener from inside the call would destroy the function being
    // run.
    auto l = m_listener;
    l(this, type);
  } else if (m_listenerTarget && m_listenerSelector) {
    (m_listenerTarget->*m_listenerSelector)(this, type);
  }
  release();
}

// Returns a separate list, so callers may add or remove children while walking it. Its pointers
// are not retained, and plain nodes are skipped together with the widgets below them.
std::vector<Widget*> Widget::getWidgetChildren() const {
  std::vector<Widget*> out;
  for (Node* n : getChildren()) {
    if (auto* w = dynamic_cast<Widget*>(n)) out.push_back(w);
  }
  return out;
}

Widget* Widget::getChildByName(const std::string& name) const {
  // Looks at direct children only, and the first match wins.
  for (Widget* w : getWidgetChildren()) {
    if (w->getName() == name) return w;
  }
  return nullptr;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(m_parent); }

bool Widget::hitTest(const Vec2& worldPoint) const {
  // In node space the widget's scale and rotation are already undone, so the unscaled size is the
  // right bound.
  Vec2 p = convertToNodeSpace(worldPoint);
  return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(p);
}

bool Widget::clippingParentAreaContainPoint(const Vec2& worldPoint) const {
  // Steps through plain nodes too, as a clipping layout may sit above one. A button scrolled out
  // of its list still passes its own hitTest but fails the list's.
  for (Node* p = m_parent; p; p = p->getParent()) {
    auto* layout = dynamic_cast<Layout*>(p);
    if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
  }
  return true;
}

bool Widget::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

void Widget::onWidgetTouchBegan(Touch* touch) {
  // A start may come without a touch; the move and end handlers need one.
  m_touchStartPos = touch ? touch->getLocation() : Vec2();
  m_touchMovePos = Vec2();
  setFocused(true);
  fire(TOUCH_EVENT_BEGAN);
}

void Widget::onWidgetTouchMoved(Touch* touch) {
  m_touchMovePos = touch->getLocation();
  // Sliding off the widget drops the pressed look, and sliding back restores it.
  setFocused(hitTest(touch->getLocation()));
  fire(TOUCH_EVENT_MOVED);
}

void Widget::onWidgetTouchEnded(Touch* touch) {
  m_touchEndPos = touch->getLocation();
  bool inside = hitTest(touch->getLocation());
  setFocused(false);
  // Lifting the finger outside counts as a cancel, so a press can be abandoned by sliding away.
  fire(inside ? TOUCH_EVENT_ENDED : TOUCH_EVENT_CANCELED);
}

void Widget::onWidgetTouchCancelled(Touch* touch) {
  if (touch) m_touchEndPos = touch->getLocation();
  setFocused(false);
  fire(TOUCH_EVENT_CANCELED);
}

void Widget::setColor(const Color3B& color) { Node::setColor(color); }
void Widget::setOpacity(uint8_t opacity) { Node::setOpacity(opacity); }

// Copies neither the listeners nor the focus, so a clone starts unpressed and has to be given its
// own listener.
void Widget::copyProperties(const Widget* model) {
  setName(model->getName());
  setTag(model->getTag());
  setActionTag(model->getActionTag());
  setVisible(model->isVisible());
  setAnchorPoint(model->getAnchorPoint());
  setSize(model->getSize());
  setPosition(model->getPosition());
  setScaleX(model->getScaleX());
  setScaleY(model->getScaleY());
  setRotation(model->getRotation());
  setZOrder(model->getZOrder());
  setTouchEnabled(model->isTouchEnabled());
  setEnabled(model->isEnabled());
  setColor(model->getColor());
  setOpacity(model->getOpacity());
  setCascadeColorEnabled(model->isCascadeColorEnabled());
  setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
  // Calls a look hook on the copy, so it follows the other common properties.
  setBright(model->isBright());
}

Widget* Widget::clone() const {
  Widget* copy = createCloneInstance();
  if (!copy) return nullptr;
  copy->copyProperties(this);
  // Overrides may rely on the size being set already and on no children having been cloned yet.
  copy->copySpecialProperties(this);
  copy->cloneChildrenFrom(this);
  return copy;
}

void Widget::cloneChildrenFrom(const Widget* model) {
  for (Widget* child : model->getWidgetChildren()) {
    // A child that cannot be cloned is left out, with its subtree.
    if (Widget* c = child->clone()) addChild(c, child->getZOrder(), child->getTag());
  }
}

}  // namespace ui
}  // namespace engine
