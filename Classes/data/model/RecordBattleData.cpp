/*
 * Turns one wire dictionary into replay input. Both arrays are created and retained once and then
 * refilled in place, so a pointer from a getter shows the next parsed battle.
 */
#include "data/model/RecordBattleData.h"

#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

RecordBattleData* RecordBattleData::create() {
  auto* data = new RecordBattleData();
  data->autorelease();
  return data;
}

RecordBattleData::RecordBattleData() : m_drops(engine::Array::create()), m_superSkillData(engine::Array::create()) {
  m_drops->retain();
  m_superSkillData->retain();
}

RecordBattleData::~RecordBattleData() {
  engine::safeRelease(m_drops);
  engine::safeRelease(m_superSkillData);
}

void RecordBattleData::parse(const engine::Dictionary* data) {
  if (!data) return;
  // Cleared first because readInt leaves its target alone when the key is absent; otherwise the
  // seed of an earlier battle would survive.
  m_result = 0;
  m_seed = 0;
  WireValue::readInt(data, "result", m_result);
  WireValue::readInt(data, "seed", m_seed);
  m_drops->removeAllObjects();
  m_superSkillData->removeAllObjects();
  if (engine::Array* timings = WireValue::arrayForKey(data, "superSkillData")) {
    // Order is kept, and each timing is converted to an engine integer.
    for (engine::Ref* t : *timings) m_superSkillData->addObject(engine::Integer::create(WireValue::toInt(t)));
  }
  m_freeSuperTurn = 0;
  WireValue::readInt(data, "freesuper", m_freeSuperTurn);
}
