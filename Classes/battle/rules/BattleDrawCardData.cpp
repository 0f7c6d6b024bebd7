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
  m_drawTimes = WireValue::toInt(data->objectForKey("drawTimes"));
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
