/*
 * Copies the level counters of one reply entry into the object, field by field. Fields the reply
 * lacks keep their value, so a partial reply works as an update.
 */
#include "data/model/ActivityLevelDetailData.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

ActivityLevelDetailData* ActivityLevelDetailData::create() {
  auto* level = new ActivityLevelDetailData();
  level->autorelease();
  return level;
}

void ActivityLevelDetailData::parse(const engine::Dictionary* data) {
  if (!data) return;
  // Shared by the reads; a setter runs only after its own read succeeded, so no value slips into
  // the next field.
  int v = 0;
  if (WireValue::readInt(data, "mapId", v)) setMapId(v);
  if (WireValue::readInt(data, "canBuyCount", v)) setCanBuyCount(v);
  if (WireValue::readInt(data, "maxStar", v)) setMaxStar(v);
  if (WireValue::readInt(data, "playCount", v)) setPlayCount(v);
  if (WireValue::readInt(data, "state", v)) setState(v);
  if (WireValue::readInt(data, "buyCount", v)) setBuyCount(v);
  if (WireValue::readInt(data, "costStr", v)) setCostStrength(v);
  if (WireValue::readInt(data, "canPlayCount", v)) setCanPlayCount(v);
}
