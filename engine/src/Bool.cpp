/*
 * Creates autoreleased Bool objects, which a caller must retain to keep.
 */
#include "engine/Bool.h"

namespace engine {

Bool* Bool::create(bool value) {
  auto* object = new Bool(value);
  object->autorelease();
  return object;
}

}  // namespace engine
