// ScrollView: a layer showing a window (the view size) onto a larger
// container node that a drag moves. The content offset is the container's
// position; it stays between the limits, so the content never leaves a gap
// (content smaller than the view keeps its top edge at the view's top).
#pragma once
#include "engine/Layer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView* view) {}
  virtual void scrollViewDidZoom(ScrollView* view) {}
};

enum class ScrollViewDirection { None, Horizontal, Vertical, Both };

class ScrollView : public Layer {
 public:
  // Points a finger moves before a press becomes a drag.
  static constexpr float kDragThreshold = 10;

  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  ScrollView();
  ~ScrollView() override;
  bool initWithViewSize(const Size& viewSize, Node* container);

  void setViewSize(const Size& size);
  const Size& getViewSize() const { return m_viewSize; }
  Node* getContainer() const { return m_container; }
  // The touch being tracked (null between touches); a table's delegate reads
  // it to tell which part of a cell was touched.
  Touch* getTouch() const { return m_touch; }
  void setContentSize(const Size& size) override;
  const Size& getContentSize() const;
  void setDirection(ScrollViewDirection d) { m_direction = d; }
  ScrollViewDirection getDirection() const { return m_direction; }
  void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
  ScrollViewDelegate* getDelegate() const { return m_delegate; }
  void setBounceable(bool bounceable) { m_bounceable = bounceable; }
  bool isBounceable() const { return m_bounceable; }
  void setClippingToBounds(bool clipping) { m_clipping = clipping; }
  bool isClippingToBounds() const { return m_clipping; }

  // Clamped to the limits; animated moves take 0.15 s.
  void setContentOffset(const Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const Vec2& offset, float duration);
  Vec2 getContentOffset() const;
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  bool isDragging() const { return m_dragging; }
  bool isTouchMoved() const { return m_touchMoved; }
  // The view's rectangle in world space.
  Rect getViewRect() const;

  // Touches: taken when they begin inside the view; not swallowed, so the
  // cells' own widgets may see them too.
  void registerWithTouchDispatcher() override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
  void update(float dt) override;
  void onEnter() override;

 protected:
  virtual void didScroll();
  Vec2 clamp(const Vec2& offset) const;

  Size m_viewSize;
  Node* m_container = nullptr;
  ScrollViewDirection m_direction = ScrollViewDirection::Both;
  ScrollViewDelegate* m_delegate = nullptr;
  bool m_bounceable = true;
  bool m_clipping = true;
  bool m_dragging = false;
  bool m_touchMoved = false;
  Touch* m_touch = nullptr;
  // Animated offset change.
  bool m_animating = false;
  Vec2 m_animFrom, m_animTo;
  float m_animTime = 0, m_animElapsed = 0;
};

}  // namespace engine
