/*
 * Turns the player's current star total into a coin reward when the gift is parsed.
 */
#include "data/model/GiftMapStarData.h"

#include "data/config/MapStarConfig.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"

GiftMapStarData* GiftMapStarData::create() {
  auto* gift = new GiftMapStarData();
  gift->autorelease();
  return gift;
}

bool GiftMapStarData::parse(const engine::Dictionary* data) {
  if (!GiftData::parse(data)) return false;
  m_rewards.clear();
  // Fixed until the next parse, while getDesc reads the star total afresh on each call.
  m_rewards[0] = GetMapStarConfig()->getCoinByStarNum(GetGameData()->getMapData()->getTotalGainedStar());
  return true;
}

std::string GiftMapStarData::getDesc() const {
  return formatted("QuestIntro_9003", GetGameData()->getMapData()->getTotalGainedStar());
}
