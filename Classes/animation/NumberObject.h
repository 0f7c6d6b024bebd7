// NumberObject: one double held as an engine object (a nested animation's
// clock); two are equal when they differ by less than 1e-6.
#pragma once
#include "engine/Ref.h"

namespace zr::animation {

class NumberObject : public engine::Ref {
 public:
  static NumberObject* create(double value);
  explicit NumberObject(double value) : m_value(value) {}
  double getValue() const { return m_value; }
  void setValue(double value) { m_value = value; }
  bool isEqual(const NumberObject* other) const;

 private:
  double m_value;
};

}  // namespace zr::animation
