/*
 * Answers questions derived from a quest's fields: its rewards by position and the count that
 * completes it.
 */
#include "data/config/QuestDat.h"

#include "data/config/MapIdRule.h"

QuestDat::~QuestDat() = default;

int QuestDat::getRewardIdByIndex(int i) const {
  switch (i) {
    case 0: return m_RewardId1;
    case 1: return m_RewardId2;
    // Positions run from 0 to 2; others give 0, as in getRewardNumByIndex.
    case 2: return m_RewardId3;
    default: return 0;
  }
}

int QuestDat::getRewardNumByIndex(int i) const {
  switch (i) {
    case 0: return m_RewardNum1;
    case 1: return m_RewardNum2;
    case 2: return m_RewardNum3;
    default: return 0;
  }
}

int QuestDat::getProgressMax() const {
  switch (m_CheckType) {
    case 1: {
      // Clearing one main-campaign map counts its level number; otherwise each listed map counts once.
      const int count = static_cast<int>(m_CheckParam1.size());
      if (count == 1 && MapIdRule::mapMode(m_CheckParam1.front()) == 1) return MapIdRule::levelId(m_CheckParam1.front());
      // Two listed maps give a goal of 2, and an empty list gives 0.
      return count;
    }
    case 9: case 11: case 16: case 17: case 31: case 42: case 43: case 44:
      return 1;
    case 41:
      return m_CheckParam2;
    default:
      // A first parameter of 30 gives a goal of 30; an empty list gives 0.
      return getSingleCheckParam1();
  }
}
