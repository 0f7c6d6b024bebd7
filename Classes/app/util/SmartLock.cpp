/*
 * The constructor takes the lock and the destructor gives it back.
 */
#include "app/util/SmartLock.h"

#include "app/util/Lock.h"

SmartLock::SmartLock(Lock* lock) : m_lock(lock) {
  if (m_lock) m_lock->lock();
}

SmartLock::~SmartLock() {
  if (m_lock) m_lock->unlock();
}
