// Double: a boxed double value for the engine's containers.
#pragma once
#include "engine/Ref.h"

namespace engine {

class Double : public Ref {
 public:
  static Double* create(double value);
  explicit Double(double value) : m_value(value) {}
  double getValue() const { return m_value; }

 private:
  double m_value;
};

}  // namespace engine
