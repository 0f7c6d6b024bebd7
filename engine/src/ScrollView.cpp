/*
 * Shows a window onto a container node and moves that container by touch or by code. An offset is
 * the container's position, and direct and animated moves both take their target through clamp.
 * update carries a running animation along, while a new touch or a direct offset stops it. The
 * delegate hears of these moves through didScroll, and visit clips the drawing to the view when
 * clipping is on.
 */
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  auto* s = new ScrollView;
  if (s->initWithViewSize(viewSize, container)) return static_cast<ScrollView*>(s->autorelease());
  delete s;
  return nullptr;
}

ScrollView::ScrollView() {
  m_touchMode = TouchMode::OneByOne;
  m_swallows = false;
}

ScrollView::~ScrollView() { safeRelease(m_touch); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  Layer::init();
  m_container = container ? container : Layer::create();
  m_container->ignoreAnchorPointForPosition(false);
  m_container->setAnchorPoint(Vec2());
  Node::addChild(m_container);
  m_viewSize = viewSize;
  // Qualified, because this class's own setContentSize resizes the container instead of the view.
  Node::setContentSize(viewSize);
  m_touchEnabled = true;
  return true;
}

void ScrollView::onEnter() {
  Layer::onEnter();
  scheduleUpdate();
}

void ScrollView::setViewSize(const Size& size) {
  m_viewSize = size;
  Node::setContentSize(size);
  setContentOffset(getContentOffset());
}

void ScrollView::setContentSize(const Size& size) {
  // Until initWithViewSize has set the container, a size can only go to the view itself.
  if (!m_container) {
    Node::setContentSize(size);
    return;
  }
  m_container->setContentSize(size);
  m_container->setPosition(clamp(m_container->getPosition()));
}

const Size& ScrollView::getContentSize() const { return m_container ? m_container->getContentSize() : m_contentSize; }

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

Vec2 ScrollView::minContainerOffset() const {
  // The lowest offset brings the content's far edge to the view's: a view 100 high over content
  // 300 high at scale 1 gives -200.
  Size c = m_container->getContentSize();
  return Vec2(m_viewSize.width - c.width * m_container->getScaleX(), m_viewSize.height - c.height * m_container->getScaleY());
}

Vec2 ScrollView::clamp(const Vec2& offset) const {
  Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  // Content narrower than the view is held at x 0. On y, a view of 100 with content of 50 gives a
  // lo.y of 50, so the content sits 50 up.
  float x = lo.x > hi.x ? hi.x : std::max(lo.x, std::min(hi.x, offset.x));
  // Short content stays against the view's top edge.
  float y = lo.y > hi.y ? lo.y : std::max(lo.y, std::min(hi.y, offset.y));
  return Vec2(x, y);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, 0.15f);
    return;
  }
  m_animating = false;
  m_container->setPosition(clamp(offset));
  didScroll();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
  // update divides by the duration, so zero or less jumps straight to the offset instead.
  if (duration <= 0) {
    setContentOffset(offset);
    return;
  }
  m_animating = true;
  m_animFrom = m_container->getPosition();
  m_animTo = clamp(offset);
  m_animTime = duration;
  m_animElapsed = 0;
}

Vec2 ScrollView::getContentOffset() const { return m_container->getPosition(); }

void ScrollView::update(float dt) {
  if (!m_animating) return;
  m_animElapsed += dt;
  float t = std::min(1.0f, m_animElapsed / m_animTime);
  m_container->setPosition(m_animFrom + (m_animTo - m_animFrom) * t);
  // Cleared before the delegate is told, so an animation that it starts from didScroll is not
  // cancelled here.
  if (t >= 1) m_animating = false;
  didScroll();
}

void ScrollView::didScroll() {
  if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

Rect ScrollView::getViewRect() const {
  return nodeToWorldTransform().applyToRect(Rect(0, 0, m_viewSize.width, m_viewSize.height));
}

void ScrollView::registerWithTouchDispatcher() {
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, false);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  // A hidden ancestor hides this view as well, so the whole parent chain has to be visible before
  // a touch is taken.
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  if (m_touch || !getViewRect().containsPoint(touch->getLocation())) return false;
  safeAssign(m_touch, touch);
  m_touchMoved = false;
  m_dragging = true;
  m_animating = false;
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (touch != m_touch) return;
  // Movement is ignored until the touch is more than kDragThreshold from its start; after that
  // each move scrolls, even back near the start.
  if (!m_touchMoved && touch->getLocation().distance(touch->getStartLocation()) <= kDragThreshold) return;
  m_touchMoved = true;
  Vec2 d = touch->getDelta();
  if (m_direction == ScrollViewDirection::Vertical) d.x = 0;
  if (m_direction == ScrollViewDirection::Horizontal) d.y = 0;
  if (m_direction == ScrollViewDirection::None) return;
  setContentOffset(getContentOffset() + d);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
  if (touch != m_touch) return;
  m_dragging = false;
  safeRelease(m_touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  if (!m_visible) return;
  if (!m_clipping) {
    Layer::visit(renderer, parentTransform);
    return;
  }
  // The clip needs the view's rectangle in world space; push and pop must stay paired around the
  // drawing.
  AffineTransform world = parentTransform.concat(nodeToParentTransform());
  renderer.pushClip(world.applyToRect(Rect(0, 0, m_viewSize.width, m_viewSize.height)));
  Layer::visit(renderer, parentTransform);
  renderer.popClip();
}

}  // namespace engine
