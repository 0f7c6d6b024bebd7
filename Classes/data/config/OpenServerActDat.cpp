#include "data/config/OpenServerActDat.h"

#include "data/config/CardInfoConfig.h"
#include "data/config/MapIdRule.h"

OpenServerActDat::~OpenServerActDat() = default;

std::map<int, int> OpenServerActDat::getRewards() const {
  std::map<int, int> rewards;
  const int ids[] = {m_RewardId1, m_RewardId2, m_RewardId3};
  const int nums[] = {m_RewardNum1, m_RewardNum2, m_RewardNum3};
  for (int i = 0; i < 3; ++i) {
    if (nums[i] > 0) rewards[ids[i]] = nums[i];
  }
  return rewards;
}

int OpenServerActDat::getCardID() const {
  const int ids[] = {m_RewardId1, m_RewardId2, m_RewardId3};
  for (int id : ids) {
    if (!MapIdRule::isCardId(id)) continue;
    CardInfoDat* card = GetCardInfoConfig()->getDatByID(id);
    if (card && card->needShowInPopUpWhenGain()) return id;
  }
  return 0;
}

int OpenServerActDat::getProgressMax() const {
  switch (m_ActType) {
    case 4:
      return 0;
    case 5:
      return m_Param2;
    case 1: case 2: case 3: case 6:
      return m_Param1;
    default:
      return 0;
  }
}
