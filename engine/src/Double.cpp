/*
 * Wraps a double in an autoreleased object; callers retain it to keep it.
 */
#include "engine/Double.h"

namespace engine {

Double* Double::create(double value) {
  auto* object = new Double(value);
  object->autorelease();
  return object;
}

}  // namespace engine
