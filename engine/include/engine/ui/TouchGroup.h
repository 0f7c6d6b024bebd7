// TouchGroup: the layer that holds a tree of widgets under its root widget
// and gives them touches. It takes a touch (and swallows it) when the touch
// begins on a visible, enabled, touch-enabled widget inside every clipping
// ancestor; the topmost such widget gets the touch's events. Scrolling
// ancestors see the touch first and may take it over as a drag.
#pragma once
#include <string>

#include "engine/Layer.h"

namespace engine {
namespace ui {

class Widget;

class TouchGroup : public Layer {
 public:
  static TouchGroup* create();
  ~TouchGroup() override;
  bool init() override;

  void addWidget(Widget* widget);
  void removeWidget(Widget* widget);
  void clear();
  Widget* getRootWidget() const { return m_root; }
  Widget* getWidgetByName(const std::string& name) const;
  Widget* getWidgetByTag(int tag) const;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 private:
  Widget* findTarget(Widget* widget, const Vec2& point) const;
  // Asks the selected widget's ancestors whether one takes the touch over.
  Widget* interceptor(int event, Touch* touch) const;
  void releaseSelected();

  Widget* m_root = nullptr;
  Widget* m_selected = nullptr;
};

}  // namespace ui
}  // namespace engine
