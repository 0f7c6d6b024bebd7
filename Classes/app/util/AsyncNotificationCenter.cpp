/*
 * Moves notifications from any thread to the main thread. Posting appends an entry to m_queue
 * under m_lock; the scheduler's per-frame callback takes the whole queue and posts it through the
 * engine's centre. Delivery begins only after start, and entries pile up in the queue until then.
 */
#include "app/util/AsyncNotificationCenter.h"

#include "app/util/Lock.h"
#include "app/util/SmartLock.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"

using engine::Ref;

AsyncNotificationCenter* AsyncNotificationCenter::getInstance() {
  static AsyncNotificationCenter* instance = new AsyncNotificationCenter;
  return instance;
}

AsyncNotificationCenter::AsyncNotificationCenter() {
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  // Interval 0 asks for a call in every frame; the pause that follows holds it back until start.
  scheduler->schedule(engine::scheduleSelector(&AsyncNotificationCenter::postNotificationsInMainThread), this, 0);
  scheduler->pauseTarget(this);
  m_lock = new Lock;
}

AsyncNotificationCenter::~AsyncNotificationCenter() {
  engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
  // Objects never delivered still carry the reference their poster handed over, so it is dropped
  // here.
  for (AsyncNotificationArgs& args : m_queue) {
    if (args.object) args.object->release();
  }
  delete m_lock;
}

void AsyncNotificationCenter::enqueue(const char* name, Ref* object) {
  AsyncNotificationArgs args;
  args.name = name;
  args.object = object;
  SmartLock guard(m_lock);
  m_queue.push_back(std::move(args));
}

void AsyncNotificationCenter::postNotification(const char* name, Ref*) {
  if (!name) return;
  enqueue(name, nullptr);
}

void AsyncNotificationCenter::postNotificationHandingOver(const char* name, Ref* object) {
  if (!name) {
    // The queue owns the object even so; it is released with the next
    // delivery (on the main thread) without being posted.
    if (object) enqueue("", object);
    return;
  }
  enqueue(name, object);
}

void AsyncNotificationCenter::start() { engine::Director::getInstance()->getScheduler()->resumeTarget(this); }

void AsyncNotificationCenter::stop() { engine::Director::getInstance()->getScheduler()->pauseTarget(this); }

bool AsyncNotificationCenter::isStarted() const {
  return !engine::Director::getInstance()->getScheduler()->isTargetPaused(const_cast<AsyncNotificationCenter*>(this));
}

void AsyncNotificationCenter::postNotificationsInMainThread(float) {
  std::vector<AsyncNotificationArgs> batch;
  {
    SmartLock guard(m_lock);
    // Swapping keeps the lock short and leaves it free during delivery, so an observer may post
    // again without blocking on it; its entry lands in the emptied queue and waits for the next
    // run.
    batch.swap(m_queue);
  }
  engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
  for (AsyncNotificationArgs& args : batch) {
    // An empty name marks an object that was handed over without a name: it is released but not
    // posted.
    if (!args.name.empty()) center->postNotification(args.name, args.object);
    if (args.object) args.object->release();
  }
}

size_t AsyncNotificationCenter::pendingCount() {
  SmartLock guard(m_lock);
  return m_queue.size();
}
