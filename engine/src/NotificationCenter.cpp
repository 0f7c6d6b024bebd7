#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
  static NotificationCenter* center = new NotificationCenter;
  return center;
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender) {
  if (!target || hasObserver(target, name)) return;
  auto o = std::make_shared<Observer>();
  o->target = target;
  o->selector = selector;
  o->name = name;
  o->sender = sender;
  m_observers.push_back(std::move(o));
}

void NotificationCenter::addObserver(void* owner, std::function<void(Ref*)> callback, const std::string& name) {
  if (!owner || !callback || hasObserver(owner, name)) return;
  auto o = std::make_shared<Observer>();
  o->target = owner;
  o->callback = std::move(callback);
  o->name = name;
  m_observers.push_back(std::move(o));
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
  for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
    if ((*it)->target == target && (*it)->name == name) {
      (*it)->removed = true;
      m_observers.erase(it);
      return;
    }
  }
}

int NotificationCenter::removeAllObservers(void* target) {
  int n = 0;
  for (auto& o : m_observers) {
    if (o->target == target) {
      o->removed = true;
      ++n;
    }
  }
  m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                   [](const std::shared_ptr<Observer>& o) { return o->removed; }),
                    m_observers.end());
  return n;
}

bool NotificationCenter::hasObserver(void* target, const std::string& name) const {
  return std::any_of(m_observers.begin(), m_observers.end(),
                     [&](const std::shared_ptr<Observer>& o) { return o->target == target && o->name == name; });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
  return static_cast<size_t>(std::count_if(m_observers.begin(), m_observers.end(),
                                           [&](const std::shared_ptr<Observer>& o) { return o->name == name; }));
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  std::vector<std::shared_ptr<Observer>> snapshot;
  for (auto& o : m_observers) {
    if (o->name == name) snapshot.push_back(o);
  }
  if (object) object->retain();
  for (auto& o : snapshot) {
    if (o->removed) continue;
    if (o->sender && o->sender != object) continue;
    if (o->callback) {
      auto cb = o->callback;
      cb(object);
    } else if (o->selector) {
      (static_cast<Ref*>(o->target)->*(o->selector))(object);
    }
  }
  if (object) object->release();
}

}  // namespace engine
