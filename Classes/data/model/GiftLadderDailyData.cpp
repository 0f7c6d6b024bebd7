/*
 * Reads the ladder gift, checking its required keys before any field is written.
 */
#include "data/model/GiftLadderDailyData.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

GiftLadderDailyData* GiftLadderDailyData::create() {
  auto* gift = new GiftLadderDailyData();
  gift->autorelease();
  return gift;
}

bool GiftLadderDailyData::parse(const engine::Dictionary* data) {
  if (!hasKeys(data, {"state", "rank"})) return false;
  // The result can be ignored: "state", the one key the base needs, was checked above.
  GiftData::parse(data);
  WireValue::readInt(data, "rank", m_rank);
  readRewardList(WireValue::arrayForKey(WireValue::dictForKey(data, "params"), "rewards"), m_rewards);
  return true;
}
