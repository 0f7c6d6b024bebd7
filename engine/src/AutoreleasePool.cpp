/*
 * Collects object pointers and gives each one release per time it was added when the pool is
 * cleared.
 */
#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
  // Never destroyed: objects may still be autoreleased during static teardown.
  static AutoreleasePool* pool = new AutoreleasePool;
  return pool;
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
  std::vector<Ref*> objects;
  // Objects added while these are released land in the emptied list and wait for the next clear.
  objects.swap(m_objects);
  for (Ref* object : objects) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
