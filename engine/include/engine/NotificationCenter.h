// NotificationCenter: synchronous named notifications on the main thread.
// Observers are a target, a member callback and a name (optionally limited to
// one sender object); posting calls them in registration order.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class NotificationCenter {
 public:
  static NotificationCenter* getInstance();

  // A second registration of the same target and name is ignored.
  void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender = nullptr);
  // The same for owners that are not engine objects.
  void addObserver(void* owner, std::function<void(Ref*)> callback, const std::string& name);
  void removeObserver(void* target, const std::string& name);
  // Returns how many observers were removed.
  int removeAllObservers(void* target);
  bool hasObserver(void* target, const std::string& name) const;
  size_t observerCount(const std::string& name) const;

  // Observers removed while a post runs are not called by it; the object is
  // retained for the duration of the post.
  void postNotification(const std::string& name, Ref* object = nullptr);

 private:
  struct Observer {
    void* target = nullptr;
    SEL_CallFuncO selector = nullptr;
    std::function<void(Ref*)> callback;
    std::string name;
    Ref* sender = nullptr;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace engine
