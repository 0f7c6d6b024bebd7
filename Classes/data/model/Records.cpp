#include "data/model/Records.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"

Records::Records() : m_ladderRecords(engine::Array::createWithCapacity(10)), m_normalRecords(engine::Dictionary::create()) {
  m_ladderRecords->retain();
  m_normalRecords->retain();
}

Records::~Records() {
  engine::safeRelease(m_ladderRecords);
  engine::safeRelease(m_normalRecords);
}

void Records::reset() {
  m_ladderRecords->removeAllObjects();
  m_normalRecords->removeAllObjects();
}
