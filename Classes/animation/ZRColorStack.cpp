/*
 * Keeps colours in a buffer that doubles when full; pointers from pop and peek lead into it, so
 * use them before the next push.
 */
#include "animation/ZRColorStack.h"

namespace zr::animation {

// At least 1, since doubling 0 would never grow.
ZRColorStack::ZRColorStack(size_t capacity)
    : m_buffer(capacity < 1 ? 1 : capacity), m_capacity(capacity < 1 ? 1 : capacity) {}

void ZRColorStack::push(const engine::Color4F& t) {
  if (m_count == m_capacity) {
    m_capacity *= 2;
    m_buffer.resize(m_capacity);
  }
  m_buffer[m_count++] = t;
}

engine::Color4F* ZRColorStack::pop() { return m_count ? &m_buffer[--m_count] : nullptr; }

engine::Color4F* ZRColorStack::peek() { return m_count ? &m_buffer[m_count - 1] : nullptr; }

}  // namespace zr::animation
