// Lock: one heap-allocated POSIX mutex (default, non-recursive attributes),
// the program's locking primitive; SmartLock is its scoped guard.
#pragma once
#include <pthread.h>

class Lock {
 public:
  Lock();
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  void lock();
  void unlock();

 private:
  pthread_mutex_t* m_mutex;
};
