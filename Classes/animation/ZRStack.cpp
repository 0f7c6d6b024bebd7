/*
 * Keeps a stack in an engine array whose last object is the top. On an empty stack, pop() and
 * peek() give null and drop() does nothing.
 */
#include "animation/ZRStack.h"

#include "engine/Array.h"

namespace zr::animation {

ZRStack::ZRStack() : m_array(new engine::Array) {}

// The array from createWithCapacity has to be retained to outlast this call; the one made by new
// in the default constructor already carries its reference.
ZRStack::ZRStack(size_t capacity) : m_array(engine::Array::createWithCapacity(capacity)) { m_array->retain(); }

ZRStack::~ZRStack() { m_array->release(); }

void ZRStack::push(engine::Ref* object) { m_array->addObject(object); }

engine::Ref* ZRStack::pop() {
  if (m_array->count() == 0) return nullptr;
  engine::Ref* top = m_array->lastObject();
  // The array may hold the last reference, so the object is retained before removal; autorelease
  // then passes that reference on.
  top->retain();
  m_array->removeLastObject();
  top->autorelease();
  return top;
}

void ZRStack::drop() {
  if (m_array->count()) m_array->removeLastObject();
}

engine::Ref* ZRStack::peek() const { return m_array->count() ? m_array->lastObject() : nullptr; }

size_t ZRStack::getCount() const { return m_array->count(); }

void ZRStack::clear() { m_array->removeAllObjects(); }

}  // namespace zr::animation
