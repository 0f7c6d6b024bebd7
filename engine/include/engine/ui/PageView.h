// PageView: a clipping panel showing one of its pages (panels of its size)
// at a time. A horizontal drag moves the pages; on release the view scrolls
// to the next or previous page when dragged past half its width, else back.
// Every finished scroll reports a page-turn event.
#pragma once
#include <functional>

#include "engine/ui/Layout.h"

namespace engine {
class Array;
namespace ui {

enum PageViewEventType { PAGEVIEW_EVENT_TURNING };
typedef void (Ref::*SEL_PageViewEvent)(Ref*, PageViewEventType);
template <class T>
SEL_PageViewEvent pagevieweventselector(void (T::*method)(Ref*, PageViewEventType)) {
  return static_cast<SEL_PageViewEvent>(method);
}

class PageView : public Layout {
 public:
  // Seconds a scroll of one page width takes.
  static constexpr float kScrollTime = 0.2f;
  static constexpr float kDragThreshold = 10;

  static PageView* create();
  PageView();
  ~PageView() override;
  bool init() override;

  void addPage(Layout* page);
  void insertPage(Layout* page, int index);
  void removePage(Layout* page);
  void removePageAtIndex(int index);
  void removeAllPages();
  // The pages in order (the view's own array).
  Array* getPages() const { return m_pages; }
  Layout* getPage(int index) const;
  int getCurPageIndex() const { return m_current; }

  // Animated; the event fires when it ends. Out-of-range indexes are clamped.
  void scrollToPage(int index);
  // At once, without an event.
  void jumpToPage(int index);
  bool isScrolling() const { return m_scrolling; }

  void addEventListenerPageView(Ref* target, SEL_PageViewEvent selector);
  void addEventListenerPageView(std::function<void(Ref*, PageViewEventType)> listener);

  void onWidgetTouchBegan(Touch* touch) override;
  void onWidgetTouchMoved(Touch* touch) override;
  void onWidgetTouchEnded(Touch* touch) override;
  void onWidgetTouchCancelled(Touch* touch) override;
  bool interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
  void update(float dt) override;
  void onEnter() override;

 protected:
  Widget* createCloneInstance() const override { return PageView::create(); }
  void cloneChildrenFrom(const Widget* model) override;
  void onSizeChanged() override;

 private:
  void placePages();
  void settle();

  Array* m_pages = nullptr;
  int m_current = 0;
  float m_offset = 0;  // drag offset of the current page, points
  bool m_scrolling = false;
  int m_target = 0;
  float m_speed = 0;
  Ref* m_eventTarget = nullptr;
  SEL_PageViewEvent m_eventSelector = nullptr;
  std::function<void(Ref*, PageViewEventType)> m_eventListener;
};

}  // namespace ui
}  // namespace engine
