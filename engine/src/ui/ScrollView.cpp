/*
 * Scrolls content by sliding one inner layout behind the view's clipped area. Children added to
 * the view land in that layout, and the jumps, timed scrolls and drags all pass their target
 * through clampInner before they set its position. At y 0 the bottom of the content shows; at view
 * height minus inner height the top shows. Only drags go through moveInner, so jumps and timed
 * scrolls do not call the scroll listener.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionInterval.h"
#include "engine/Touch.h"

namespace engine {
namespace ui {

ScrollView* ScrollView::create() {
  auto* s = new ScrollView;
  if (s->init()) return static_cast<ScrollView*>(s->autorelease());
  delete s;
  return nullptr;
}

ScrollView::ScrollView() {
  // TouchGroup picks and asks only touch-enabled widgets, and clipping makes it refuse touches on
  // content scrolled out of the view.
  m_touchEnabled = true;
  m_clipping = true;
}

bool ScrollView::init() {
  m_inner = Layout::create();
  // Goes straight to Node, as the view's own addChild would forward to m_inner.
  Node::addChild(m_inner, 1, kInvalidTag);
  return true;
}

void ScrollView::addChild(Node* child) { m_inner->addChild(child); }
void ScrollView::addChild(Node* child, int zOrder) { m_inner->addChild(child, zOrder); }
void ScrollView::addChild(Node* child, int zOrder, int tag) { m_inner->addChild(child, zOrder, tag); }
void ScrollView::removeChild(Node* child, bool cleanup) {
  // The inner layout must outlive its content, so a request to remove it is ignored.
  if (child == m_inner) return;
  if (child && child->getParent() == m_inner) {
    m_inner->removeChild(child, cleanup);
  } else {
    Layout::removeChild(child, cleanup);
  }
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { m_inner->removeAllChildrenWithCleanup(cleanup); }

const Size& ScrollView::getInnerContainerSize() const { return m_inner->getSize(); }

void ScrollView::setInnerContainerSize(const Size& size) {
  Size s(std::max(size.width, m_contentSize.width), std::max(size.height, m_contentSize.height));
  // Keeps the top edge in place while the height changes. In a view 100 high, an inner height of
  // 300 at y -50 has its top at 250; growing to 400 gives y -150.
  float top = m_inner->getPositionY() + m_inner->getSize().height;
  m_inner->setSize(s);
  m_inner->setPosition(clampInner(Vec2(m_inner->getPositionX(), top - s.height)));
}

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  // A size set before init has no inner layout to fit.
  if (!m_inner) return;
  Size s = m_inner->getSize();
  if (s.width < m_contentSize.width || s.height < m_contentSize.height) setInnerContainerSize(s);
  jumpToTop();
}

// Limits a position so that no gap opens at an edge. A view 100 high with an inner height of 300
// allows y from -200 to 0; content no larger than the view is pinned to 0.
Vec2 ScrollView::clampInner(const Vec2& p) const {
  Size inner = m_inner->getSize();
  float minX = std::min(0.0f, m_contentSize.width - inner.width);
  float minY = std::min(0.0f, m_contentSize.height - inner.height);
  return Vec2(std::min(0.0f, std::max(minX, p.x)), std::min(0.0f, std::max(minY, p.y)));
}

void ScrollView::moveInner(const Vec2& delta) {
  Vec2 d = delta;
  if (m_dir == ScrollViewDir::Vertical) d.x = 0;
  if (m_dir == ScrollViewDir::Horizontal) d.y = 0;
  m_inner->setPosition(clampInner(m_inner->getPosition() + d));
  if (m_scrollListener) {
    // Called through a copy, so the listener may replace itself while it runs. It is told of a
    // drag even when the clamp left the position unchanged.
    auto l = m_scrollListener;
    l(this, SCROLLVIEW_EVENT_SCROLLING);
  }
}

void ScrollView::jumpToTop() {
  // A timed scroll still running would carry the content away again.
  m_inner->stopAllActions();
  m_inner->setPosition(clampInner(Vec2(m_inner->getPositionX(), m_contentSize.height - m_inner->getSize().height)));
}
void ScrollView::jumpToBottom() {
  m_inner->stopAllActions();
  m_inner->setPosition(clampInner(Vec2(m_inner->getPositionX(), 0)));
}
void ScrollView::jumpToLeft() {
  m_inner->stopAllActions();
  m_inner->setPosition(clampInner(Vec2(0, m_inner->getPositionY())));
}
void ScrollView::jumpToRight() {
  m_inner->stopAllActions();
  m_inner->setPosition(clampInner(Vec2(m_contentSize.width - m_inner->getSize().width, m_inner->getPositionY())));
}

void ScrollView::scrollToTop(float time) {
  m_inner->stopAllActions();
  m_inner->runAction(MoveTo::create(
      time, clampInner(Vec2(m_inner->getPositionX(), m_contentSize.height - m_inner->getSize().height))));
}

void ScrollView::scrollToBottom(float time) {
  m_inner->stopAllActions();
  m_inner->runAction(MoveTo::create(time, clampInner(Vec2(m_inner->getPositionX(), 0))));
}

void ScrollView::onWidgetTouchBegan(Touch* touch) {
  m_inner->stopAllActions();
  Layout::onWidgetTouchBegan(touch);
}

void ScrollView::onWidgetTouchMoved(Touch* touch) {
  // The scroll listener runs before the touch listener; TouchGroup holds a reference to the view
  // across both.
  moveInner(touch->getDelta());
  fire(TOUCH_EVENT_MOVED);
}

void ScrollView::onWidgetTouchEnded(Touch* touch) { Layout::onWidgetTouchEnded(touch); }

bool ScrollView::interceptTouchEvent(TouchEventType event, Widget*, Touch* touch) {
  if (event != TOUCH_EVENT_MOVED) return false;
  // Only a drag along the view's own direction is a scroll, so a sideways
  // page view inside a vertical list keeps its sideways drags.
  Vec2 d = touch->getLocation() - touch->getStartLocation();
  switch (m_dir) {
    case ScrollViewDir::Vertical: return std::fabs(d.y) > kDragThreshold;
    case ScrollViewDir::Horizontal: return std::fabs(d.x) > kDragThreshold;
    case ScrollViewDir::Both: break;
  }
  // With both directions open, the straight-line distance from the touch's start decides.
  return touch->getLocation().distance(touch->getStartLocation()) > kDragThreshold;
}

void ScrollView::copySpecialProperties(const Widget* model) {
  Layout::copySpecialProperties(model);
  auto* m = dynamic_cast<const ScrollView*>(model);
  if (!m) return;
  m_dir = m->m_dir;
  // Has to come after copyProperties, whose setSize ends in jumpToTop and would lose the copied
  // position.
  m_inner->setSize(m->m_inner->getSize());
  m_inner->setPosition(m->m_inner->getPosition());
}

void ScrollView::cloneChildrenFrom(const Widget* model) {
  auto* m = dynamic_cast<const ScrollView*>(model);
  if (!m) return;
  // Reads the model's inner children, since the model's own child list holds the inner layout and
  // cloning that would nest a second one.
  for (Widget* child : m->m_inner->getWidgetChildren()) {
    if (Widget* c = child->clone()) m_inner->addChild(c, child->getZOrder(), child->getTag());
  }
}

}  // namespace ui
}  // namespace engine
