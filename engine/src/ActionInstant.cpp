/*
 * Performs one-off effects on a node, or calls back into game code, when update runs. The progress
 * value is ignored, so the effect happens on every update call, whatever its argument. Callback
 * targets are retained by the action until it is destroyed.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

namespace {
template <class T>
T* make() {
  auto* a = new T;
  a->autorelease();
  return a;
}
}  // namespace

Show* Show::create() { return make<Show>(); }
void Show::update(float) {
  if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return make<Hide>(); }
void Hide::update(float) {
  if (m_target) m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return make<ToggleVisibility>(); }
// Showing or hiding twice is harmless, but a second update here would undo the first, so one run
// must update it once.
void ToggleVisibility::update(float) {
  if (m_target) m_target->setVisible(!m_target->isVisible());
}

Place* Place::create(const Vec2& position) {
  auto* a = make<Place>();
  a->m_position = position;
  return a;
}
void Place::update(float) {
  if (m_target) m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* a = make<RemoveSelf>();
  a->m_cleanup = cleanup;
  return a;
}
void RemoveSelf::update(float) {
  if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
  auto* a = make<CallFunc>();
  safeAssign(a->m_callTarget, target);
  a->m_selector = selector;
  return a;
}

CallFunc* CallFunc::create(std::function<void()> function) {
  auto* a = make<CallFunc>();
  a->m_function = std::move(function);
  return a;
}

CallFunc::~CallFunc() { safeRelease(m_callTarget); }

// A function object takes precedence over a target and selector, and with neither the update does
// nothing.
void CallFunc::update(float) {
  if (m_function) {
    // The call may lead to this action being destroyed, so a copy runs and outlives the member.
    auto f = m_function;
    f();
  } else if (m_callTarget && m_selector) {
    Ref* t = m_callTarget;
    // The extra reference keeps the receiver alive until its method returns, even if the call
    // drops this action and the reference it holds.
    t->retain();
    (t->*m_selector)();
    t->release();
  }
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
  auto* a = make<CallFuncN>();
  safeAssign(a->m_callTarget, target);
  a->m_selector = selector;
  return a;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  auto* a = make<CallFuncN>();
  a->m_function = std::move(function);
  return a;
}

CallFuncN::~CallFuncN() { safeRelease(m_callTarget); }

void CallFuncN::update(float) {
  Node* node = m_target;
  if (m_function) {
    auto f = m_function;
    f(node);
  } else if (m_callTarget && m_selector) {
    Ref* t = m_callTarget;
    t->retain();
    (t->*m_selector)(node);
    t->release();
  }
}

CallFuncO* CallFuncO::create(Ref* target, SEL_CallFuncO selector, Ref* object) {
  auto* a = make<CallFuncO>();
  safeAssign(a->m_callTarget, target);
  a->m_selector = selector;
  safeAssign(a->m_object, object);
  return a;
}

CallFuncO::~CallFuncO() {
  safeRelease(m_callTarget);
  safeRelease(m_object);
}

// Unlike the node callback, the receiver gets the object stored at creation, which may be null.
void CallFuncO::update(float) {
  if (!m_callTarget || !m_selector) return;
  Ref* t = m_callTarget;
  t->retain();
  (t->*m_selector)(m_object);
  t->release();
}

}  // namespace engine
