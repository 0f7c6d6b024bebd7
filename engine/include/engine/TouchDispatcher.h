// TouchDispatcher: hands touches to delegates. Targeted delegates go first,
// by priority (lower value first; among equal priorities the one added last
// goes first, so what was put up last is on top); a targeted delegate that
// claims a touch gets its moves and its end, and if it swallows, nobody
// after it sees that touch. Standard delegates then get the touches left.
// Delegates added or removed while a touch is dispatched take effect for the
// next touch; a removed one is not called again. The back key goes to every
// keypad delegate, the last added first.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Event;
class KeypadDelegate;
class Touch;
class TouchDelegate;

class TouchDispatcher {
 public:
  TouchDispatcher() = default;
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;
  ~TouchDispatcher();

  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void addStandardDelegate(TouchDelegate* delegate, int priority);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  void setPriority(int priority, TouchDelegate* delegate);
  bool hasDelegate(const TouchDelegate* delegate) const;
  void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }
  bool isDispatchEvents() const { return m_dispatchEvents; }

  // Touch input in design coordinates (the host converts window pixels).
  void touchBegan(int id, const Vec2& location);
  void touchMoved(int id, const Vec2& location);
  void touchEnded(int id, const Vec2& location);
  void touchCancelled(int id, const Vec2& location);

  void addKeypadDelegate(KeypadDelegate* delegate);
  void removeKeypadDelegate(KeypadDelegate* delegate);
  // False when no delegate was there to take it.
  bool dispatchBackKey();
  bool dispatchMenuKey();

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };
  struct Handler {
    TouchDelegate* delegate = nullptr;
    int priority = 0;
    bool targeted = false;
    bool swallows = false;
    bool removed = false;
    std::vector<int> claimed;  // touch ids this targeted handler claimed
  };
  using HandlerPtr = std::shared_ptr<Handler>;

  void add(HandlerPtr handler);
  void dispatch(Phase phase, int id, const Vec2& location);
  void insertSorted(std::vector<HandlerPtr>& list, HandlerPtr handler);

  std::vector<HandlerPtr> m_targeted;
  std::vector<HandlerPtr> m_standard;
  std::vector<HandlerPtr> m_toAdd;
  std::map<int, Touch*> m_touches;
  std::vector<KeypadDelegate*> m_keypad;
  Event* m_event = nullptr;
  bool m_locked = false;
  bool m_dispatchEvents = true;
};

}  // namespace engine
