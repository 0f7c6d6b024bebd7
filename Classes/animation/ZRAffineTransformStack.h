// ZRAffineTransformStack: a plain growable buffer of affine transforms, the
// composed transforms down a render's nesting.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace zr::animation {

class ZRAffineTransformStack : public engine::Ref {
 public:
  explicit ZRAffineTransformStack(size_t capacity);
  void push(const engine::AffineTransform& t);
  // Null when empty; the entry stays valid until the next push.
  engine::AffineTransform* pop();
  engine::AffineTransform* peek();
  size_t getCount() const { return m_count; }
  size_t getCapacity() const { return m_capacity; }

 private:
  std::vector<engine::AffineTransform> m_buffer;
  size_t m_capacity;
  size_t m_count = 0;
};

}  // namespace zr::animation
