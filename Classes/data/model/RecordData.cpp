/*
 * Holds one retained battle-input object for the record's whole life and refills it on each parse.
 */
#include "data/model/RecordData.h"

#include "data/model/RecordBattleData.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

RecordData::RecordData() : m_recordBattleData(RecordBattleData::create()) { m_recordBattleData->retain(); }

RecordData::~RecordData() { engine::safeRelease(m_recordBattleData); }

void RecordData::parseCommon(const engine::Dictionary* data) {
  m_battleType = 0;
  WireValue::readInt(data, "battleType", m_battleType);
  m_recordTime.clear();
  WireValue::readString(data, "recordTime", m_recordTime);
  // Without "battledata" the earlier input stays, since RecordBattleData ignores null.
  m_recordBattleData->parse(WireValue::dictForKey(data, "battledata"));
}
