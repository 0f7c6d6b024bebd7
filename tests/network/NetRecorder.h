// NetRecorder: records, in order, the notifications a test cares about, with
// the object each carried (retained until the recorder goes).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Ref.h"

namespace zr::test {

class NetRecorder {
 public:
  explicit NetRecorder(std::vector<std::string> names) : m_names(std::move(names)) {
    for (const std::string& name : m_names) {
      engine::NotificationCenter::getInstance()->addObserver(
          this, [this, name](engine::Ref* object) { record(name, object); }, name);
    }
  }
  ~NetRecorder() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    clear();
  }
  NetRecorder(const NetRecorder&) = delete;
  NetRecorder& operator=(const NetRecorder&) = delete;

  // Also lets code under test (a handler) write into the same sequence.
  void record(const std::string& name, engine::Ref* object) {
    if (object) object->retain();
    m_events.emplace_back(name, object);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : m_events) out.push_back(e.first);
    return out;
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& e : m_events) n += e.first == name;
    return n;
  }
  // The object of the n-th notification of that name (null when none).
  engine::Dictionary* object(const std::string& name, size_t n = 0) const {
    for (const auto& e : m_events) {
      if (e.first == name && n-- == 0) return dynamic_cast<engine::Dictionary*>(e.second);
    }
    return nullptr;
  }
  void clear() {
    for (auto& e : m_events) {
      if (e.second) e.second->release();
    }
    m_events.clear();
  }

 private:
  std::vector<std::string> m_names;
  std::vector<std::pair<std::string, engine::Ref*>> m_events;
};

}  // namespace zr::test
