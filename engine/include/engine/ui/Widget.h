// Widget: the element of the GUI kit. A widget is a node with a size, a name
// and a tag, touch and enabled switches, a bright (normal) or grey look, and
// touch events (began, moved, ended, cancelled) delivered to a listener by
// the touch group that holds it. Its picture is drawn by an inner renderer
// node (a sprite or a label); child widgets are its other children.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Touch;
namespace ui {

enum TouchEventType { TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_ENDED, TOUCH_EVENT_CANCELED };
typedef void (Ref::*SEL_TouchEvent)(Ref*, TouchEventType);
template <class T>
SEL_TouchEvent toucheventselector(void (T::*method)(Ref*, TouchEventType)) {
  return static_cast<SEL_TouchEvent>(method);
}

enum class BrightStyle { None, Normal, Highlight };

class Widget : public Node {
 public:
  static Widget* create();
  Widget();
  ~Widget() override;
  bool init() override;

  virtual void setSize(const Size& size);
  const Size& getSize() const { return m_contentSize; }
  void setContentSize(const Size& size) override { setSize(size); }

  virtual void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
  bool isTouchEnabled() const { return m_touchEnabled; }
  // A disabled widget and its subtree take no touches.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  // Not bright: the widget shows its grey (disabled) look.
  void setBright(bool bright);
  bool isBright() const { return m_bright; }
  void setBrightStyle(BrightStyle style);
  BrightStyle getBrightStyle() const { return m_brightStyle; }
  void setFocused(bool focused);
  bool isFocused() const { return m_focused; }

  void addTouchEventListener(Ref* target, SEL_TouchEvent selector);
  void addTouchEventListener(std::function<void(Ref*, TouchEventType)> listener);

  // Child widgets only (not the inner renderers), in draw order.
  std::vector<Widget*> getWidgetChildren() const;
  Widget* getChildByName(const std::string& name) const;
  Widget* getWidgetParent() const;

  // Hit testing in world coordinates: inside the widget's rectangle, and
  // inside every clipping ancestor.
  virtual bool hitTest(const Vec2& worldPoint) const;
  bool clippingParentAreaContainPoint(const Vec2& worldPoint) const;
  bool isVisibleInTree() const;

  // Touch handling, called by the touch group for the widget it picked.
  virtual void onWidgetTouchBegan(Touch* touch);
  // Where the current touch began, last moved ((0, 0) before any move) and ended.
  const Vec2& getTouchStartPos() const { return m_touchStartPos; }
  const Vec2& getTouchMovePos() const { return m_touchMovePos; }
  const Vec2& getTouchEndPos() const { return m_touchEndPos; }
  virtual void onWidgetTouchMoved(Touch* touch);
  virtual void onWidgetTouchEnded(Touch* touch);
  virtual void onWidgetTouchCancelled(Touch* touch);
  // A scrolling ancestor sees its descendants' touches first; true takes the
  // touch over (the descendant gets a cancel).
  virtual bool interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) { return false; }

  // The node that draws the widget's picture (a sprite or a label), if any.
  virtual Node* getVirtualRenderer() { return nullptr; }

  // A deep copy of the widget and its child widgets (listeners not copied).
  Widget* clone() const;

  void setActionTag(int tag) { m_actionTag = tag; }
  int getActionTag() const { return m_actionTag; }

  void setColor(const Color3B& color) override;
  void setOpacity(uint8_t opacity) override;

 protected:
  virtual Widget* createCloneInstance() const { return Widget::create(); }
  // Copies what the kind adds (textures, texts, ...).
  virtual void copySpecialProperties(const Widget* model) {}
  // Clones the model's child widgets into this copy.
  virtual void cloneChildrenFrom(const Widget* model);
  virtual void onSizeChanged() {}
  virtual void onPressStateChangedToNormal() {}
  virtual void onPressStateChangedToPressed() {}
  virtual void onPressStateChangedToDisabled() {}
  void fire(TouchEventType type);
  // Inner renderers sit below the child widgets.
  void addRenderer(Node* renderer) { Node::addChild(renderer, kRendererZ); }
  static constexpr int kRendererZ = -1000000;

  bool m_touchEnabled = false;
  bool m_enabled = true;
  bool m_bright = true;
  bool m_focused = false;
  BrightStyle m_brightStyle = BrightStyle::Normal;
  Ref* m_listenerTarget = nullptr;
  SEL_TouchEvent m_listenerSelector = nullptr;
  std::function<void(Ref*, TouchEventType)> m_listener;
  Vec2 m_touchStartPos, m_touchMovePos, m_touchEndPos;
  int m_actionTag = 0;
  bool m_cloning = false;

 private:
  void copyProperties(const Widget* model);
};

}  // namespace ui
}  // namespace engine
