// Array: an ordered list of retained engine objects.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Array : public Ref {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  static Array* create();
  static Array* createWithCapacity(size_t capacity);
  // A shallow copy: the same objects, retained again.
  static Array* createWithArray(const Array* other);
  ~Array() override;

  size_t count() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  // Null when the index is out of range.
  Ref* objectAtIndex(size_t index) const;
  Ref* lastObject() const;
  size_t indexOfObject(const Ref* object) const;
  bool containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

  void addObject(Ref* object);
  void addObjectsFromArray(const Array* other);
  // An index past the end appends.
  void insertObject(Ref* object, size_t index);
  void replaceObjectAtIndex(size_t index, Ref* object);
  void removeObject(Ref* object);
  void removeObjectAtIndex(size_t index);
  void removeLastObject();
  void removeAllObjects();
  void exchangeObjectAtIndex(size_t a, size_t b);
  void reverseObjects();

  std::vector<Ref*>::const_iterator begin() const { return m_items.begin(); }
  std::vector<Ref*>::const_iterator end() const { return m_items.end(); }
  const std::vector<Ref*>& items() const { return m_items; }

 private:
  std::vector<Ref*> m_items;
};

}  // namespace engine
