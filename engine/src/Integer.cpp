/*
 * Wraps a long long in an autoreleased object for callers.
 */
#include "engine/Integer.h"

namespace engine {

Integer* Integer::create(long long value) {
  auto* object = new Integer(value);
  object->autorelease();
  return object;
}

}  // namespace engine
