// ZRColorStack: a plain growable buffer of colours, the
// composed colours down a render's nesting.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace zr::animation {

class ZRColorStack : public engine::Ref {
 public:
  explicit ZRColorStack(size_t capacity);
  void push(const engine::Color4F& t);
  // Null when empty; the entry stays valid until the next push.
  engine::Color4F* pop();
  engine::Color4F* peek();
  size_t getCount() const { return m_count; }
  size_t getCapacity() const { return m_capacity; }

 private:
  std::vector<engine::Color4F> m_buffer;
  size_t m_capacity;
  size_t m_count = 0;
};

}  // namespace zr::animation
