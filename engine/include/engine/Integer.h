// Integer: a boxed integer value (64-bit, so server ids and times fit) for the engine's containers.
#pragma once
#include "engine/Ref.h"

namespace engine {

class Integer : public Ref {
 public:
  static Integer* create(long long value);
  explicit Integer(long long value) : m_value(value) {}
  long long getValue() const { return m_value; }

 private:
  long long m_value;
};

}  // namespace engine
