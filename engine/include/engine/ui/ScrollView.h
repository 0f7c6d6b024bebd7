// ui::ScrollView: a clipping panel whose children live in a larger inner
// container that a drag moves (vertically, horizontally or both), kept
// within its limits. Touches on child widgets become a drag once the finger
// has moved past a small threshold along the view's direction.
#pragma once
#include <functional>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

enum class ScrollViewDir { Vertical, Horizontal, Both };
enum ScrollviewEventType { SCROLLVIEW_EVENT_SCROLLING, SCROLLVIEW_EVENT_SCROLL_TO_TOP, SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM };

class ScrollView : public Layout {
 public:
  // Points a finger moves before a touch on a child becomes a drag.
  static constexpr float kDragThreshold = 10;

  static ScrollView* create();
  ScrollView();
  bool init() override;

  Layout* getInnerContainer() const { return m_inner; }
  // Never smaller than the view; the content keeps its top edge in place.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  void setDirection(ScrollViewDir dir) { m_dir = dir; }
  ScrollViewDir getDirection() const { return m_dir; }

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // Moves the inner container over time (an action on it).
  void scrollToTop(float time);
  void scrollToBottom(float time);
  void addEventListenerScrollView(std::function<void(Ref*, ScrollviewEventType)> listener) {
    m_scrollListener = std::move(listener);
  }

  // Children go into the inner container.
  void addChild(Node* child) override;
  void addChild(Node* child, int zOrder) override;
  void addChild(Node* child, int zOrder, int tag) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  void onWidgetTouchBegan(Touch* touch) override;
  void onWidgetTouchMoved(Touch* touch) override;
  void onWidgetTouchEnded(Touch* touch) override;
  bool interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

 protected:
  Widget* createCloneInstance() const override { return ScrollView::create(); }
  void copySpecialProperties(const Widget* model) override;
  void cloneChildrenFrom(const Widget* model) override;
  void onSizeChanged() override;
  // Moves the inner container by delta within its limits.
  void moveInner(const Vec2& delta);
  Vec2 clampInner(const Vec2& position) const;

  Layout* m_inner = nullptr;
  ScrollViewDir m_dir = ScrollViewDir::Vertical;
  std::function<void(Ref*, ScrollviewEventType)> m_scrollListener;
};

}  // namespace ui
}  // namespace engine
