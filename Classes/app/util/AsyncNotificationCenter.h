// AsyncNotificationCenter: the queue through which any thread posts a named
// notification; the main thread delivers what was queued through the engine's
// notification centre in the next frame, in posting order.
#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"

class Lock;

struct AsyncNotificationArgs {
  std::string name;
  // Held by the queue: one reference handed over by the poster, dropped on
  // the main thread after delivery.
  engine::Ref* object = nullptr;
};

class AsyncNotificationCenter : public engine::Ref {
 public:
  // Created paused on first use; the first call must come from the main thread.
  static AsyncNotificationCenter* getInstance();
  ~AsyncNotificationCenter() override;

  // Any thread. Only the name is queued: an object the caller still owns may
  // be gone by the next frame, so it is never carried. A null name is ignored.
  void postNotification(const char* name, engine::Ref* object = nullptr);
  // Any thread. Hands the caller's one reference of a fresh object (made with
  // new, held by nobody else, never autoreleased) over to the queue, which
  // delivers it with the name and then releases it on the main thread. The
  // caller must not touch the object afterwards.
  void postNotificationHandingOver(const char* name, engine::Ref* object);

  // Resume or pause the per-frame delivery; posts wait while paused.
  void start();
  void stop();
  bool isStarted() const;

  // The per-frame delivery, run by the engine scheduler on the main thread.
  void postNotificationsInMainThread(float dt);
  // Entries waiting for delivery (any thread).
  size_t pendingCount();

 private:
  AsyncNotificationCenter();
  void enqueue(const char* name, engine::Ref* object);

  Lock* m_lock;
  std::vector<AsyncNotificationArgs> m_queue;
};
