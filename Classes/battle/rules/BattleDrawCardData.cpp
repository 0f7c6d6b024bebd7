#include "battle/rules/BattleDrawCardData.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

BattleDrawCardData* BattleDrawCardData::create() {
  auto* data = new BattleDrawCardData();
  data->autorelease();
  return data;
}

BattleDrawCardData::BattleDrawCardData() : m_results(kSlotCount) { reset(); }

void BattleDrawCardData::reset() {
  m_drawTimes = kSlotCount;
  m_mapId = 0;
  m_dropId = 0;
  for (BattleDrawResult& result : m_results) result.clear();
}

void BattleDrawCardData::parse(const engine::Dictionary* data) {
  if (!data) {
    reset();
    return;
  }
  m_mapId = WireValue::toInt(data->objectForKey("mapId"));
  m_dropId = WireValue::toInt(data->objectForKey("dropId"));
  // A state without its count opens no draw: read as 0 it would open one,
  // and the login would route to the settlement of a map that may not exist.
  m_drawTimes = kSlotCount;
  WireValue::readInt(data, "drawTimes", m_drawTimes);
}

void BattleDrawCardData::parseDrawResult(int dropId, int dropCount, int cardId, int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  m_results[slot].set(dropId, dropCount, cardId);
}

BattleDrawResult* BattleDrawCardData::getDrawResult(int slot) {
  if (slot < 0 || slot >= kSlotCount) return nullptr;
  return &m_results[slot];
}

void BattleDrawCardData::onBattleEnd(int mapId) {
  m_mapId = mapId;
  m_drawTimes = 0;
}
