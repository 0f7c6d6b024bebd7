// AutoreleasePool: holds the references handed over by autorelease() and drops
// them when the director drains it once per frame.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  static AutoreleasePool* getInstance();
  void addObject(Ref* object);
  // Releases every pooled reference; objects autoreleased meanwhile wait for
  // the next drain.
  void clear();
  bool contains(const Ref* object) const;
  size_t size() const { return m_objects.size(); }

 private:
  std::vector<Ref*> m_objects;
};

}  // namespace engine
