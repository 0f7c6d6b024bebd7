// Bool: a boxed bool value for the engine's containers.
#pragma once
#include "engine/Ref.h"

namespace engine {

class Bool : public Ref {
 public:
  static Bool* create(bool value);
  explicit Bool(bool value) : m_value(value) {}
  bool getValue() const { return m_value; }

 private:
  bool m_value;
};

}  // namespace engine
