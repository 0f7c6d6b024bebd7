/*
 * Files the clears of one map in a retained dictionary keyed by kind, each parsed by its own
 * NormalRecordData. findMapId works on the raw dictionary alone, so a caller can learn the map
 * before choosing which object should parse it.
 */
#include "data/model/NormalMapRecordData.h"

#include "data/model/NormalRecordData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

NormalMapRecordData* NormalMapRecordData::create() {
  auto* records = new NormalMapRecordData();
  records->autorelease();
  return records;
}

NormalMapRecordData::NormalMapRecordData() : m_data(engine::Dictionary::create()) { m_data->retain(); }

NormalMapRecordData::~NormalMapRecordData() { engine::safeRelease(m_data); }

NormalRecordData* NormalMapRecordData::getRecordData(int kind) const {
  return static_cast<NormalRecordData*>(m_data->objectForKey(static_cast<intptr_t>(kind)));
}

void NormalMapRecordData::parseKind(int kind, const engine::Dictionary* record) {
  if (!record) return;
  // An existing record is parsed again in place, so pointers from getRecordData see the new
  // values.
  NormalRecordData* target = getRecordData(kind);
  if (!target) {
    target = NormalRecordData::create();
    m_data->setObject(target, static_cast<intptr_t>(kind));
  }
  target->parse(record);
}

void NormalMapRecordData::parse(const engine::Dictionary* data) {
  if (!data) return;
  parseKind(kKindFirst, WireValue::dictForKey(data, "first"));
  parseKind(kKindLowestCombatValue, WireValue::dictForKey(data, "lowestCombatValue"));
  if (const engine::Array* latest = WireValue::arrayForKey(data, "latest")) {
    int kind = kKindLatest;
    // Walks from the back, as the newest clear is last: of three entries, element 2 becomes kind 2
    // and element 0 kind 4. Skipped entries leave no gap in the kinds. A shorter list than before
    // leaves the higher kinds as they were.
    for (size_t i = latest->count(); i-- > 0;) {
      auto* record = dynamic_cast<engine::Dictionary*>(latest->objectAtIndex(i));
      if (!record) continue;
      parseKind(kind++, record);
    }
  }
}

int NormalMapRecordData::findMapId(const engine::Dictionary* data) {
  const engine::Dictionary* record = WireValue::dictForKey(data, "first");
  if (!record) record = WireValue::dictForKey(data, "lowestCombatValue");
  if (!record) {
    if (const engine::Array* latest = WireValue::arrayForKey(data, "latest")) {
      record = dynamic_cast<engine::Dictionary*>(latest->objectAtIndex(0));
    }
  }
  if (!record) return 0;
  // The fields may sit one level deeper, the same layout NormalRecordData::parse accepts.
  if (const engine::Dictionary* info = WireValue::dictForKey(record, "recordInfo")) record = info;
  int mapId = 0;
  WireValue::readInt(record, "mapId", mapId);
  return mapId;
}
