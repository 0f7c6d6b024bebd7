/*
 * Lays pages side by side, one widget-width apart, and lets a horizontal drag or a call turn them.
 * m_pages holds their order, m_current the page in focus and m_offset how far that page is from
 * its resting place. Dragging changes the offset, letting go picks a target through settle, and
 * update then moves the offset to zero and reports the turn. Code that changes pages, size,
 * current page or offset must call placePages for it to show.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/Array.h"
#include "engine/Touch.h"

namespace engine {
namespace ui {

PageView* PageView::create() {
  auto* p = new PageView;
  if (p->init()) return static_cast<PageView*>(p->autorelease());
  delete p;
  return nullptr;
}

PageView::PageView() {
  m_touchEnabled = true;
  // Neighbouring pages lie just outside the view and would be drawn there without clipping.
  m_clipping = true;
}

PageView::~PageView() { safeRelease(m_pages); }

bool PageView::init() {
  m_pages = Array::create();
  // Keeps the array past the current pool; the destructor's safeRelease is the other half.
  m_pages->retain();
  return true;
}

void PageView::onEnter() {
  Layout::onEnter();
  // The scrolling in update depends on this.
  scheduleUpdate();
}

void PageView::addPage(Layout* page) { insertPage(page, static_cast<int>(m_pages->count())); }

void PageView::insertPage(Layout* page, int index) {
  // A page that is null, already here or attached to another parent is ignored without an error.
  if (!page || m_pages->containsObject(page) || page->getParent()) return;
  index = std::max(0, std::min(index, static_cast<int>(m_pages->count())));
  m_pages->insertObject(page, static_cast<size_t>(index));
  // Pages take the view's size, whatever size they came with.
  page->setSize(m_contentSize);
  Node::addChild(page, 0, page->getTag());
  placePages();
}

void PageView::removePage(Layout* page) {
  if (!page || !m_pages->containsObject(page)) return;
  // Keeps the page alive while both the array and the node let go of it.
  page->retain();
  m_pages->removeObject(page);
  Node::removeChild(page, true);
  page->release();
  // With no pages left the upper bound is -1, and the outer max brings the result back to 0.
  m_current = std::max(0, std::min(m_current, static_cast<int>(m_pages->count()) - 1));
  placePages();
}

void PageView::removePageAtIndex(int index) { removePage(getPage(index)); }

void PageView::removeAllPages() {
  while (m_pages->count() > 0) removePage(static_cast<Layout*>(m_pages->lastObject()));
  m_current = 0;
  m_offset = 0;
  m_scrolling = false;
}

Layout* PageView::getPage(int index) const {
  // Must come before the cast, which would turn -1 into a huge index.
  if (index < 0) return nullptr;
  return static_cast<Layout*>(m_pages->objectAtIndex(static_cast<size_t>(index)));
}

void PageView::onSizeChanged() {
  Layout::onSizeChanged();
  // The array does not exist until init has run, and a size may be set before that.
  if (!m_pages) return;
  for (Ref* r : *m_pages) static_cast<Layout*>(r)->setSize(m_contentSize);
  placePages();
}

void PageView::placePages() {
  float w = m_contentSize.width;
  for (size_t i = 0; i < m_pages->count(); ++i) {
    // The cast keeps the subtraction signed for pages left of the current one. With width 300,
    // current 1 and offset -40, pages 0, 1 and 2 stand at -340, -40 and 260.
    static_cast<Layout*>(m_pages->objectAtIndex(i))->setPosition(Vec2((static_cast<int>(i) - m_current) * w + m_offset, 0));
  }
}

void PageView::jumpToPage(int index) {
  if (m_pages->count() == 0) return;
  m_current = std::max(0, std::min(index, static_cast<int>(m_pages->count()) - 1));
  m_offset = 0;
  m_scrolling = false;
  placePages();
}

// Width 300, page 0 dragged to -160, target 1: the offset becomes 140, which is where page 1
// already stands, so nothing jumps when the scroll starts.
void PageView::scrollToPage(int index) {
  if (m_pages->count() == 0) return;
  index = std::max(0, std::min(index, static_cast<int>(m_pages->count()) - 1));
  // Re-express the drag against the target page: its offset is where it is now.
  m_offset += (index - m_current) * m_contentSize.width;
  m_current = index;
  m_target = index;
  // A full page width takes kScrollTime and shorter ways take less. The fallback of 1 keeps the
  // speed above zero when the view has no width.
  m_speed = m_contentSize.width > 0 ? m_contentSize.width / kScrollTime : 1;
  m_scrolling = true;
  placePages();
}

void PageView::update(float dt) {
  if (!m_scrolling) return;
  float step = m_speed * dt;
  // Snaps once the rest fits in one step, which prevents overshooting and swinging around zero.
  if (std::fabs(m_offset) <= step) {
    m_offset = 0;
    m_scrolling = false;
    placePages();
    // The listener may remove this view, so it is held until the call returns. The scroll state is
    // settled beforehand, which lets the listener start another scroll.
    retain();
    if (m_eventListener) {
      auto l = m_eventListener;
      l(this, PAGEVIEW_EVENT_TURNING);
    } else if (m_eventTarget && m_eventSelector) {
      (m_eventTarget->*m_eventSelector)(this, PAGEVIEW_EVENT_TURNING);
    }
    release();
    return;
  }
  m_offset += m_offset > 0 ? -step : step;
  placePages();
}

void PageView::addEventListenerPageView(Ref* target, SEL_PageViewEvent selector) {
  m_eventTarget = target;
  m_eventSelector = selector;
  m_eventListener = nullptr;
}

// The two overloads exclude each other: setting one kind of listener clears the other.
void PageView::addEventListenerPageView(std::function<void(Ref*, PageViewEventType)> listener) {
  m_eventListener = std::move(listener);
  m_eventTarget = nullptr;
  m_eventSelector = nullptr;
}

void PageView::onWidgetTouchBegan(Touch* touch) {
  // Stops a running scroll but keeps its offset, so the finger picks the page up where it is.
  m_scrolling = false;
  Layout::onWidgetTouchBegan(touch);
}

void PageView::onWidgetTouchMoved(Touch* touch) {
  if (m_pages->count() > 0) {
    m_offset += touch->getDelta().x;
    placePages();
  }
  fire(TOUCH_EVENT_MOVED);
}

// Turns by one page at most, once half the width is passed: at width 300, -150 goes to the next
// page and -149 slides back. scrollToPage clamps the target at both ends.
void PageView::settle() {
  float half = m_contentSize.width / 2;
  int target = m_current;
  if (m_offset <= -half) target = m_current + 1;
  else if (m_offset >= half) target = m_current - 1;
  scrollToPage(target);
}

void PageView::onWidgetTouchEnded(Touch* touch) {
  Layout::onWidgetTouchEnded(touch);
  settle();
}

void PageView::onWidgetTouchCancelled(Touch* touch) {
  Layout::onWidgetTouchCancelled(touch);
  settle();
}

// Claims a child's touch once it has moved sideways beyond kDragThreshold from where it began;
// vertical movement does not count.
bool PageView::interceptTouchEvent(TouchEventType event, Widget*, Touch* touch) {
  return event == TOUCH_EVENT_MOVED && std::fabs(touch->getLocation().x - touch->getStartLocation().x) > kDragThreshold;
}

void PageView::cloneChildrenFrom(const Widget* model) {
  auto* m = dynamic_cast<const PageView*>(model);
  if (!m) return;
  for (Ref* r : *m->m_pages) {
    if (auto* page = dynamic_cast<Layout*>(static_cast<Layout*>(r)->clone())) addPage(page);
  }
  for (Widget* child : m->getWidgetChildren()) {
    // Pages are children too and were cloned above, so they are skipped here to avoid a second
    // copy.
    if (m->m_pages->containsObject(child)) continue;
    if (Widget* c = child->clone()) addChild(c, child->getZOrder(), child->getTag());
  }
}

}  // namespace ui
}  // namespace engine
