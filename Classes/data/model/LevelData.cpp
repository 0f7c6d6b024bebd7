/*
 * Stores a level's progress from a reply and consults the map table to tell whether a story battle
 * applies.
 */
#include "data/model/LevelData.h"

#include "data/config/MapInfoConfig.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

LevelData* LevelData::create() {
  auto* level = new LevelData();
  level->autorelease();
  return level;
}

void LevelData::parse(const engine::Dictionary* data) {
  if (!data) return;
  int v = 0;
  std::string text;
  // The shared v is used only after a successful read, so a missing key stores 0 instead of the
  // previous key's number.
  setMapId(WireValue::readInt(data, "mapId", v) ? v : 0);
  setState(WireValue::readInt(data, "state", v) ? v : 0);
  setMaxStar(WireValue::readInt(data, "maxStar", v) ? v : 0);
  setPlayCount(WireValue::readInt(data, "playCount", v) ? v : 0);
  setbuyCount(WireValue::readInt(data, "buyCount", v) ? v : 0);
  setCanBuyCount(WireValue::readInt(data, "canBuyCount", v) ? v : 0);
  setCanPlayCount(WireValue::readInt(data, "canPlayCount", v) ? v : 0);
  setLastPlayTime(WireValue::readString(data, "lastPlayTime", text) ? text : std::string());
}

bool LevelData::isStoryMode() const {
  // Closed levels count as complete too, so both return before the table lookup.
  if (isLevelComplete()) return false;
  const MapInfoDat* row = GetMapInfoConfig()->getDatByID(getMapId());
  return row && row->getStoryEnemyId() > 0;
}
