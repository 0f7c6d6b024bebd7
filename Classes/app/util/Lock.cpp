/*
 * Each Lock owns one heap mutex, initialised on construction and destroyed before its memory is
 * freed.
 */
#include "app/util/Lock.h"

Lock::Lock() : m_mutex(new pthread_mutex_t) { pthread_mutex_init(m_mutex, nullptr); }

Lock::~Lock() {
  pthread_mutex_destroy(m_mutex);
  delete m_mutex;
}

void Lock::lock() { pthread_mutex_lock(m_mutex); }

void Lock::unlock() { pthread_mutex_unlock(m_mutex); }
