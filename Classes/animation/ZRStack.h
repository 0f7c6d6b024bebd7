// ZRStack: a stack of retained engine objects over an engine array (the
// manager's pools and a render's status and node paths).
#pragma once
#include <cstddef>

#include "engine/Ref.h"

namespace engine {
class Array;
}

namespace zr::animation {

class ZRStack : public engine::Ref {
 public:
  ZRStack();
  explicit ZRStack(size_t capacity);
  ~ZRStack() override;
  void push(engine::Ref* object);
  // Removes the top; the caller gets the stack's reference as an autoreleased one
  // (null when empty).
  engine::Ref* pop();
  // Removes the top and lets it go (no autorelease: the render's hot path).
  void drop();
  engine::Ref* peek() const;
  size_t getCount() const;
  void clear();
  engine::Array* getArray() const { return m_array; }

 private:
  engine::Array* m_array;
};

}  // namespace zr::animation
