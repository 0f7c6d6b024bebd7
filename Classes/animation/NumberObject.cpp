/*
 * Makes autoreleased numbers, so whoever wants to keep one must retain it; null equals no number.
 */
#include "animation/NumberObject.h"

#include <cmath>

namespace zr::animation {

NumberObject* NumberObject::create(double value) {
  auto* n = new NumberObject(value);
  n->autorelease();
  return n;
}

bool NumberObject::isEqual(const NumberObject* other) const {
  return other && std::fabs(m_value - other->m_value) < 1e-6;
}

}  // namespace zr::animation
