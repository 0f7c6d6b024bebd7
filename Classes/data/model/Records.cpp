/*
 * Sorts record replies into two stores by their runtime type: arrays extend the ladder list,
 * dictionaries go to the campaign map they belong to. Ladder replies accumulate until reset, so
 * asking for the same records twice would list them twice.
 */
#include "data/model/Records.h"

#include "data/model/LadderRecordData.h"
#include "data/model/NormalMapRecordData.h"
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

void Records::parse(engine::Ref* reply) {
  if (auto* list = dynamic_cast<engine::Array*>(reply)) {
    for (engine::Ref* item : *list) {
      LadderRecordData* record = LadderRecordData::create();
      // A non-dictionary item reaches parse as null; a record that refuses its data is never added
      // and goes with the autorelease pool.
      if (record->parse(dynamic_cast<engine::Dictionary*>(item))) m_ladderRecords->addObject(record);
    }
    return;
  }
  auto* map = dynamic_cast<engine::Dictionary*>(reply);
  if (!map || map->count() == 0) return;
  const int mapId = NormalMapRecordData::findMapId(map);
  NormalMapRecordData* records = getMapRecords(mapId);
  // An existing map entry is parsed again in place, so pointers to it stay valid.
  if (!records) {
    records = NormalMapRecordData::create();
    m_normalRecords->setObject(records, static_cast<intptr_t>(mapId));
  }
  records->parse(map);
}

int Records::getMaxLadderRecordId() const {
  // Reads only the last record, so the result is the maximum only while ids arrive in ascending
  // order; 0 when empty.
  auto* last = static_cast<LadderRecordData*>(m_ladderRecords->lastObject());
  return last ? last->getLadderRecordId() : 0;
}

NormalMapRecordData* Records::getMapRecords(int mapId) const {
  return static_cast<NormalMapRecordData*>(m_normalRecords->objectForKey(static_cast<intptr_t>(mapId)));
}
