/*
 * Copies a monster's wire dictionary into plain integers and a uid list that the object retains
 * from construction to destruction.
 */
#include "battle/rules/BattleMonsterData.h"

#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

// The result is autoreleased, so a caller keeping it must retain it.
BattleMonsterData* BattleMonsterData::create() {
  auto* data = new BattleMonsterData();
  data->autorelease();
  return data;
}

BattleMonsterData::BattleMonsterData() : m_battleUids(engine::Array::create()) { m_battleUids->retain(); }

BattleMonsterData::~BattleMonsterData() { engine::safeRelease(m_battleUids); }

void BattleMonsterData::setBattleUids(engine::Array* uids) {
  // Null would break the never-null promise of the getter.
  engine::safeAssign(m_battleUids, uids ? uids : engine::Array::create());
}

// A null dictionary leaves every field as it was.
void BattleMonsterData::parse(const engine::Dictionary* data) {
  if (!data) return;
  m_id = WireValue::toInt(data->objectForKey("id"));
  m_idx = WireValue::toInt(data->objectForKey("idx"));
  m_row = WireValue::toInt(data->objectForKey("row"));
  m_column = WireValue::toInt(data->objectForKey("col"));
  // Filling a fresh array replaces earlier uids instead of appending to them; without a source
  // array the list becomes empty.
  engine::Array* uids = engine::Array::create();
  if (engine::Array* source = WireValue::arrayForKey(data, "uid")) {
    for (engine::Ref* item : *source) uids->addObject(engine::Integer::create(WireValue::toInt(item)));
  }
  setBattleUids(uids);
}
