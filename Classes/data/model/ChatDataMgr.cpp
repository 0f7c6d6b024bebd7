#include "data/model/ChatDataMgr.h"

#include "engine/Array.h"

namespace {
engine::Array* retainedArray(size_t capacity) {
  engine::Array* a = engine::Array::createWithCapacity(capacity);
  a->retain();
  return a;
}
}  // namespace

ChatDataMgr::ChatDataMgr() : m_globalChats(retainedArray(200)), m_privateChats(retainedArray(200)), m_latestChats(retainedArray(20)) {}

ChatDataMgr::~ChatDataMgr() {
  engine::safeRelease(m_globalChats);
  engine::safeRelease(m_privateChats);
  engine::safeRelease(m_latestChats);
}

void ChatDataMgr::reset() {
  m_globalChats->removeAllObjects();
  m_privateChats->removeAllObjects();
  m_latestChats->removeAllObjects();
}
