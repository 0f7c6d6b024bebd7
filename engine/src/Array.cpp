/*
 * Holds an ordered list of objects, each retained when it enters and released when it leaves. Null
 * is refused on the way in, so a null from a getter means that the index was out of range or the
 * list empty. The create functions return autoreleased arrays, which a caller must retain to keep.
 */
#include "engine/Array.h"

#include <algorithm>

namespace engine {

Array* Array::create() {
  auto* a = new Array;
  a->autorelease();
  return a;
}

Array* Array::createWithCapacity(size_t capacity) {
  Array* a = create();
  a->m_items.reserve(capacity);
  return a;
}

Array* Array::createWithArray(const Array* other) {
  Array* a = create();
  a->addObjectsFromArray(other);
  return a;
}

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }

Ref* Array::lastObject() const { return m_items.empty() ? nullptr : m_items.back(); }

size_t Array::indexOfObject(const Ref* object) const {
  auto it = std::find(m_items.begin(), m_items.end(), object);
  return it == m_items.end() ? npos : static_cast<size_t>(it - m_items.begin());
}

void Array::addObject(Ref* object) {
  if (!object) return;
  object->retain();
  m_items.push_back(object);
}

void Array::addObjectsFromArray(const Array* other) {
  // Adding an array to itself would grow m_items while the loop walks it and invalidate the
  // iterators.
  if (!other || other == this) return;
  for (Ref* o : other->m_items) addObject(o);
}

void Array::insertObject(Ref* object, size_t index) {
  if (!object) return;
  object->retain();
  // An index past the end appends: index 9 in a list of 3 puts the object at 3.
  if (index >= m_items.size()) {
    m_items.push_back(object);
  } else {
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), object);
  }
}

void Array::replaceObjectAtIndex(size_t index, Ref* object) {
  if (!object || index >= m_items.size()) return;
  // Retaining first keeps the object alive when it replaces itself and the array holds its last
  // reference.
  object->retain();
  m_items[index]->release();
  m_items[index] = object;
}

void Array::removeObject(Ref* object) {
  size_t i = indexOfObject(object);
  if (i != npos) removeObjectAtIndex(i);
}

void Array::removeObjectAtIndex(size_t index) {
  if (index >= m_items.size()) return;
  Ref* o = m_items[index];
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
  // The release may run a destructor that uses this array, so the slot is already gone by then.
  o->release();
}

void Array::removeLastObject() {
  if (!m_items.empty()) removeObjectAtIndex(m_items.size() - 1);
}

void Array::removeAllObjects() {
  std::vector<Ref*> items;
  items.swap(m_items);
  for (Ref* o : items) o->release();
}

void Array::exchangeObjectAtIndex(size_t a, size_t b) {
  if (a < m_items.size() && b < m_items.size()) std::swap(m_items[a], m_items[b]);
}

void Array::reverseObjects() { std::reverse(m_items.begin(), m_items.end()); }

}  // namespace engine
