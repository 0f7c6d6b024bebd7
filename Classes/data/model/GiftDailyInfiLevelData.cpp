/*
 * Reads the tower gift in two steps: the base parse takes the state, then the rank and rewards
 * come from the nested dictionary.
 */
#include "data/model/GiftDailyInfiLevelData.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

GiftDailyInfiLevelData* GiftDailyInfiLevelData::create() {
  auto* gift = new GiftDailyInfiLevelData();
  gift->autorelease();
  return gift;
}

bool GiftDailyInfiLevelData::parse(const engine::Dictionary* data) {
  if (!GiftData::parse(data)) return false;
  const engine::Dictionary* params = WireValue::dictForKey(data, "params");
  // Cleared first, so a repeated parse without a rank does not keep the old one.
  m_rank = 0;
  WireValue::readInt(params, "rank", m_rank);
  readRewardList(WireValue::arrayForKey(params, "rewards"), m_rewards);
  return true;
}
