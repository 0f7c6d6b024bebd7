/*
 * Looks up the player's current VIP level in the VIP table when the gift is parsed.
 */
#include "data/model/GiftVipDailyData.h"

#include "data/config/VipConfig.h"
#include "data/config/VipDat.h"
#include "data/model/GameData.h"
#include "data/model/VipData.h"

GiftVipDailyData* GiftVipDailyData::create() {
  auto* gift = new GiftVipDailyData();
  gift->autorelease();
  return gift;
}

bool GiftVipDailyData::parse(const engine::Dictionary* data) {
  if (!GiftData::parse(data)) return false;
  m_rewards.clear();
  // The map was cleared above, so a level without a row leaves no rewards from an earlier parse.
  if (const VipDat* row = GetVipConfig()->getDatByVipLv(GetGameData()->getVipData()->getVipLv())) {
    m_rewards[row->getPerDayRewardType()] = row->getPerDayRewardNum();
  }
  return true;
}
