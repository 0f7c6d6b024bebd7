// The touch and keypad callback interfaces. A targeted delegate gets one
// touch at a time and claims it by returning true from onTouchBegan; a
// standard delegate gets every touch not swallowed, as a list.
#pragma once
#include <vector>

namespace engine {

class Event;
class Touch;

class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;
  virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
  virtual void onTouchMoved(Touch* touch, Event* event) {}
  virtual void onTouchEnded(Touch* touch, Event* event) {}
  virtual void onTouchCancelled(Touch* touch, Event* event) {}

  virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {}
  virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {}
  virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {}
  virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {}
};

class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

}  // namespace engine
