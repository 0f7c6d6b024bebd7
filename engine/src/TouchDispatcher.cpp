/*
 * Delivers touch and key events to registered delegates. Each touch runs through dispatch:
 * targeted handlers come first and follow only the ids they claimed at Began, then standard
 * handlers get the touch unless a targeted one swallowed it. While a dispatch runs, m_locked keeps
 * both handler lists unchanged: removals only set a flag, additions wait in m_toAdd, and the
 * outermost dispatch applies both at its end. m_touches owns one Touch per live id until it ends
 * or is cancelled. Back and menu keys go to a separate list, newest delegate first.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Touch.h"
#include "engine/TouchDelegate.h"

namespace engine {

TouchDispatcher::~TouchDispatcher() {
  for (auto& kv : m_touches) kv.second->release();
  if (m_event) m_event->release();
}

// With priorities -1, 0 and 5 in the list, a new 0 lands at index 1, so among equal priorities the
// latest added is called first.
void TouchDispatcher::insertSorted(std::vector<HandlerPtr>& list, HandlerPtr handler) {
  // Before every handler of the same or a higher priority value.
  auto pos = std::find_if(list.begin(), list.end(),
                          [&](const HandlerPtr& h) { return h->priority >= handler->priority; });
  list.insert(pos, std::move(handler));
}

void TouchDispatcher::add(HandlerPtr handler) {
  // A delegate has one registration across all lists; a second one is ignored, even with another
  // kind or priority. A handler marked removed does not count, so a delegate can be removed and
  // added again within one dispatch.
  if (!handler->delegate || hasDelegate(handler->delegate)) return;
  if (m_locked) {
    m_toAdd.push_back(std::move(handler));
    return;
  }
  std::vector<HandlerPtr>& list = handler->targeted ? m_targeted : m_standard;
  insertSorted(list, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
  auto h = std::make_shared<Handler>();
  h->delegate = delegate;
  h->priority = priority;
  h->targeted = true;
  h->swallows = swallowsTouches;
  add(std::move(h));
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
  auto h = std::make_shared<Handler>();
  h->delegate = delegate;
  h->priority = priority;
  add(std::move(h));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  auto mark = [&](std::vector<HandlerPtr>& list) {
    for (auto& h : list) {
      if (h->delegate == delegate) h->removed = true;
    }
    if (!m_locked) {
      list.erase(std::remove_if(list.begin(), list.end(), [](const HandlerPtr& h) { return h->removed; }),
                 list.end());
    }
  };
  mark(m_targeted);
  mark(m_standard);
  // Waiting handlers can be erased even while locked, because dispatch does not iterate m_toAdd.
  m_toAdd.erase(std::remove_if(m_toAdd.begin(), m_toAdd.end(),
                               [&](const HandlerPtr& h) { return h->delegate == delegate; }),
                m_toAdd.end());
}

void TouchDispatcher::removeAllDelegates() {
  for (auto& h : m_targeted) h->removed = true;
  for (auto& h : m_standard) h->removed = true;
  m_toAdd.clear();
  if (!m_locked) {
    m_targeted.clear();
    m_standard.clear();
  }
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
  for (auto* list : {&m_targeted, &m_standard}) {
    for (size_t i = 0; i < list->size(); ++i) {
      HandlerPtr h = (*list)[i];
      if (h->delegate != delegate || h->removed) continue;
      if (h->priority == priority) return;
      if (m_locked) {
        // Re-insert after the dispatch: mark this one gone, queue a copy.
        auto copy = std::make_shared<Handler>(*h);
        copy->priority = priority;
        h->removed = true;
        m_toAdd.push_back(copy);
      } else {
        list->erase(list->begin() + static_cast<long>(i));
        h->priority = priority;
        insertSorted(*list, h);
      }
      return;
    }
  }
  // Reached when neither list has a live handler for the delegate; one still waiting takes its
  // sorted place later, when it is added.
  for (auto& h : m_toAdd) {
    if (h->delegate == delegate) h->priority = priority;
  }
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
  for (auto* list : {&m_targeted, &m_standard, &m_toAdd}) {
    for (auto& h : *list) {
      if (h->delegate == delegate && !h->removed) return true;
    }
  }
  return false;
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) { dispatch(Phase::Began, id, location); }
void TouchDispatcher::touchMoved(int id, const Vec2& location) { dispatch(Phase::Moved, id, location); }
void TouchDispatcher::touchEnded(int id, const Vec2& location) { dispatch(Phase::Ended, id, location); }
void TouchDispatcher::touchCancelled(int id, const Vec2& location) { dispatch(Phase::Cancelled, id, location); }

void TouchDispatcher::dispatch(Phase phase, int id, const Vec2& location) {
  Touch* touch = nullptr;
  auto found = m_touches.find(id);
  if (phase == Phase::Began) {
    // A second begin for a live id ends the old touch first (a lost end).
    if (found != m_touches.end()) dispatch(Phase::Cancelled, id, found->second->getLocation());
    // The nested cancel erased the entry that found pointed to, so this branch must not use found
    // again.
    touch = new Touch;
    m_touches[id] = touch;
  } else {
    if (found == m_touches.end()) return;  // never began: nothing claimed it
    touch = found->second;
  }
  touch->setTouchInfo(id, location);
  if (!m_event) m_event = new Event;

  // Only the call that set the lock clears it; a touch dispatched from inside a callback leaves
  // the cleanup to the outer call.
  bool outer = !m_locked;
  m_locked = true;
  bool swallowed = false;
  // With m_dispatchEvents off, touches are still tracked but no delegate is called.
  if (m_dispatchEvents) {
    std::vector<HandlerPtr> targeted = m_targeted;
    for (auto& h : targeted) {
      // The copied list shares its Handler objects with the original, so a removal made by an
      // earlier callback is seen here.
      if (h->removed) continue;
      auto claim = std::find(h->claimed.begin(), h->claimed.end(), id);
      bool claimed = false;
      if (phase == Phase::Began) {
        claimed = h->delegate->onTouchBegan(touch, m_event);
        if (claimed && !h->removed) h->claimed.push_back(id);
      } else if (claim != h->claimed.end()) {
        claimed = true;
        // Erased before the callback, which may dispatch again and change claimed, leaving this
        // iterator invalid.
        if (phase != Phase::Moved) h->claimed.erase(claim);
        if (phase == Phase::Moved) h->delegate->onTouchMoved(touch, m_event);
        else if (phase == Phase::Ended) h->delegate->onTouchEnded(touch, m_event);
        else h->delegate->onTouchCancelled(touch, m_event);
      }
      // Swallowing needs a claim, and it skips the remaining targeted handlers as well as the
      // standard ones.
      if (claimed && h->swallows) {
        swallowed = true;
        break;
      }
    }
    if (!swallowed) {
      std::vector<Touch*> list{touch};
      std::vector<HandlerPtr> standard = m_standard;
      for (auto& h : standard) {
        if (h->removed) continue;
        switch (phase) {
          case Phase::Began: h->delegate->onTouchesBegan(list, m_event); break;
          case Phase::Moved: h->delegate->onTouchesMoved(list, m_event); break;
          case Phase::Ended: h->delegate->onTouchesEnded(list, m_event); break;
          case Phase::Cancelled: h->delegate->onTouchesCancelled(list, m_event); break;
        }
      }
    }
  }
  if (outer) {
    m_locked = false;
    auto gone = [](const HandlerPtr& h) { return h->removed; };
    m_targeted.erase(std::remove_if(m_targeted.begin(), m_targeted.end(), gone), m_targeted.end());
    m_standard.erase(std::remove_if(m_standard.begin(), m_standard.end(), gone), m_standard.end());
    std::vector<HandlerPtr> toAdd;
    // m_toAdd has to be emptied first: add asks hasDelegate, which searches m_toAdd too and would
    // reject each waiting handler as a duplicate.
    toAdd.swap(m_toAdd);
    for (auto& h : toAdd) add(h);
  }
  if (phase == Phase::Ended || phase == Phase::Cancelled) {
    auto it = m_touches.find(id);
    // If a callback began or ended the same id, the nested call has already released this touch;
    // comparing the pointer avoids releasing it twice.
    if (it != m_touches.end() && it->second == touch) {
      m_touches.erase(it);
      touch->release();
    }
  }
}

void TouchDispatcher::addKeypadDelegate(KeypadDelegate* delegate) {
  if (!delegate || std::find(m_keypad.begin(), m_keypad.end(), delegate) != m_keypad.end()) return;
  m_keypad.push_back(delegate);
}

void TouchDispatcher::removeKeypadDelegate(KeypadDelegate* delegate) {
  m_keypad.erase(std::remove(m_keypad.begin(), m_keypad.end(), delegate), m_keypad.end());
}

bool TouchDispatcher::dispatchBackKey() {
  std::vector<KeypadDelegate*> delegates(m_keypad.rbegin(), m_keypad.rend());
  for (KeypadDelegate* d : delegates) {
    // The loop walks a copy, so this check skips a delegate that an earlier callback removed.
    if (std::find(m_keypad.begin(), m_keypad.end(), d) != m_keypad.end()) d->keyBackClicked();
  }
  // Tells whether a delegate was registered when the key arrived, not whether one acted on it.
  return !delegates.empty();
}

bool TouchDispatcher::dispatchMenuKey() {
  std::vector<KeypadDelegate*> delegates(m_keypad.rbegin(), m_keypad.rend());
  for (KeypadDelegate* d : delegates) {
    if (std::find(m_keypad.begin(), m_keypad.end(), d) != m_keypad.end()) d->keyMenuClicked();
  }
  return !delegates.empty();
}

}  // namespace engine
