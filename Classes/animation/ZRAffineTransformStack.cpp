/*
 * Keeps its entries in a vector whose size is the capacity, while a separate count marks the top.
 */
#include "animation/ZRAffineTransformStack.h"

namespace zr::animation {

// At least 1, since doubling a capacity of 0 in push would never make room.
ZRAffineTransformStack::ZRAffineTransformStack(size_t capacity)
    : m_buffer(capacity < 1 ? 1 : capacity), m_capacity(capacity < 1 ? 1 : capacity) {}

void ZRAffineTransformStack::push(const engine::AffineTransform& t) {
  if (m_count == m_capacity) {
    m_capacity *= 2;
    m_buffer.resize(m_capacity);
  }
  m_buffer[m_count++] = t;
}

engine::AffineTransform* ZRAffineTransformStack::pop() { return m_count ? &m_buffer[--m_count] : nullptr; }

engine::AffineTransform* ZRAffineTransformStack::peek() { return m_count ? &m_buffer[m_count - 1] : nullptr; }

}  // namespace zr::animation
