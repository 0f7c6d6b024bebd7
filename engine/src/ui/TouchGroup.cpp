/*
 * Leads one touch at a time to one widget below a root layout as large as the window. The touch's
 * start picks the target, which stays selected and retained until the touch ends, is cancelled or
 * is taken over by a scrolling ancestor. Whoever clears m_selected must also give up that one
 * reference, so the handlers move it to a local pointer before they call out.
 */
#include "engine/ui/TouchGroup.h"

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

TouchGroup* TouchGroup::create() {
  auto* g = new TouchGroup;
  if (g->init()) return static_cast<TouchGroup*>(g->autorelease());
  delete g;
  return nullptr;
}

TouchGroup::~TouchGroup() {
  safeRelease(m_selected);
  safeRelease(m_root);
}

bool TouchGroup::init() {
  Layer::init();
  m_root = Layout::create();
  // The group's own reference, given back in the destructor, besides the one the node tree holds.
  m_root->retain();
  m_root->setSize(Director::getInstance()->getWinSize());
  Node::addChild(m_root);
  m_touchMode = TouchMode::OneByOne;
  m_swallows = true;
  m_touchEnabled = true;
  return true;
}

void TouchGroup::addWidget(Widget* widget) { m_root->addChild(widget); }
void TouchGroup::removeWidget(Widget* widget) { m_root->removeChild(widget, true); }
void TouchGroup::clear() { m_root->removeAllChildren(); }

Widget* TouchGroup::getWidgetByName(const std::string& name) const { return Helper::seekWidgetByName(m_root, name); }
Widget* TouchGroup::getWidgetByTag(int tag) const { return Helper::seekWidgetByTag(m_root, tag); }

// Searches depth first, the last child first, and asks a widget only after its children. A hidden
// or disabled widget shuts out its whole subtree, but a child may be hit outside its parent's
// bounds unless a clipping layout cuts it off.
Widget* TouchGroup::findTarget(Widget* widget, const Vec2& point) const {
  if (!widget->isVisible() || !widget->isEnabled()) return nullptr;
  std::vector<Widget*> children = widget->getWidgetChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Widget* hit = findTarget(*it, point)) return hit;
  }
  if (widget->isTouchEnabled() && widget->hitTest(point) && widget->clippingParentAreaContainPoint(point)) {
    return widget;
  }
  return nullptr;
}

Widget* TouchGroup::interceptor(int event, Touch* touch) const {
  // The outermost scrolling ancestor wins, as a drag moves the whole list.
  Widget* taker = nullptr;
  for (Widget* w = m_selected ? m_selected->getWidgetParent() : nullptr; w; w = w->getWidgetParent()) {
    if (w->isTouchEnabled() && w->isEnabled() && w->interceptTouchEvent(static_cast<TouchEventType>(event), m_selected, touch)) {
      taker = w;
    }
  }
  return taker;
}

void TouchGroup::releaseSelected() { safeRelease(m_selected); }

bool TouchGroup::onTouchBegan(Touch* touch, Event*) {
  if (!isVisible()) return false;
  // findTarget looks only from the root downwards, so the group and its ancestors are checked
  // here.
  for (Node* n = m_parent; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  Widget* target = findTarget(m_root, touch->getLocation());
  if (!target) return false;
  releaseSelected();
  target->retain();
  m_selected = target;
  for (Widget* w = target->getWidgetParent(); w; w = w->getWidgetParent()) {
    // The ancestors only hear of the start; their answer is not used until the touch moves.
    w->interceptTouchEvent(TOUCH_EVENT_BEGAN, target, touch);
  }
  target->onWidgetTouchBegan(touch);
  return true;
}

void TouchGroup::onTouchMoved(Touch* touch, Event*) {
  if (!m_selected) return;
  if (Widget* taker = interceptor(TOUCH_EVENT_MOVED, touch)) {
    Widget* child = m_selected;
    // The child sees a cancel, so it does not act as if pressed, and the taker sees a start
    // followed by this same move.
    m_selected = nullptr;
    child->onWidgetTouchCancelled(touch);
    child->release();
    taker->retain();
    m_selected = taker;
    taker->onWidgetTouchBegan(touch);
  }
  Widget* w = m_selected;
  // Holds the widget through its handler even if a listener makes the group drop its selection.
  w->retain();
  w->onWidgetTouchMoved(touch);
  w->release();
}

void TouchGroup::onTouchEnded(Touch* touch, Event*) {
  Widget* w = m_selected;
  // Cleared first, so a listener that starts or clears something in the group finds no stale
  // selection; the local pointer now owns the reference.
  m_selected = nullptr;
  if (!w) return;
  w->onWidgetTouchEnded(touch);
  w->release();
}

void TouchGroup::onTouchCancelled(Touch* touch, Event*) {
  Widget* w = m_selected;
  m_selected = nullptr;
  if (!w) return;
  w->onWidgetTouchCancelled(touch);
  w->release();
}

}  // namespace ui
}  // namespace engine
