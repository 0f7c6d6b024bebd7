// SmartLock: holds a Lock for the lifetime of a scope.
#pragma once

class Lock;

class SmartLock {
 public:
  // A null lock guards nothing.
  explicit SmartLock(Lock* lock);
  ~SmartLock();
  SmartLock(const SmartLock&) = delete;
  SmartLock& operator=(const SmartLock&) = delete;

 private:
  Lock* m_lock;
};
