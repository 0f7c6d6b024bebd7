/*
 * Works out an activity's rewards, the card worth showing and the progress it needs. Most answers
 * come from the row's own fields, but the card check asks the card table, and one activity type
 * counts levels in the player's map data.
 */
#include "data/config/OpenServerActDat.h"

#include "data/config/CardInfoConfig.h"
#include "data/config/MapIdRule.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

namespace {

// The levels of a big map over the three campaign modes, as the map data files them.
int levelCountOfBigMap(int bigMap) {
  MapData* maps = GetGameData()->getMapData();
  if (!maps || !maps->getDetailMapData()) return 0;
  // The cast gives null for an absent entry as well as for one of another type, and both count as
  // no levels.
  auto* modes = dynamic_cast<engine::Dictionary*>(maps->getDetailMapData()->objectForKey(static_cast<intptr_t>(bigMap)));
  if (!modes) return 0;
  int count = 0;
  for (int mode = 1; mode <= 3; ++mode) {
    if (auto* levels = dynamic_cast<engine::Array*>(modes->objectForKey(static_cast<intptr_t>(mode)))) {
      count += static_cast<int>(levels->count());
    }
  }
  return count;
}

}  // namespace

OpenServerActDat::~OpenServerActDat() = default;

std::map<int, int> OpenServerActDat::getRewards() const {
  std::map<int, int> rewards;
  const int ids[] = {m_RewardId1, m_RewardId2, m_RewardId3};
  const int nums[] = {m_RewardNum1, m_RewardNum2, m_RewardNum3};
  for (int i = 0; i < 3; ++i) {
    // Slots without a positive amount are left out, and the map orders rewards by id, not by slot.
    if (nums[i] > 0) rewards[ids[i]] = nums[i];
  }
  return rewards;
}

int OpenServerActDat::getCardID() const {
  const int ids[] = {m_RewardId1, m_RewardId2, m_RewardId3};
  for (int id : ids) {
    if (!MapIdRule::isCardId(id)) continue;
    CardInfoDat* card = GetCardInfoConfig()->getDatByID(id);
    // The first slot that passes wins; 0 means that none did.
    if (card && card->needShowInPopUpWhenGain()) return id;
  }
  return 0;
}

int OpenServerActDat::getProgressMax() const {
  switch (m_ActType) {
    case 4:
      // Param1 is a big map here, and the goal is its level count over modes 1 to 3: 10, 8 and 0
      // levels give 18.
      return levelCountOfBigMap(m_Param1);
    case 5:
      return m_Param2;
    case 1: case 2: case 3: case 6:
      return m_Param1;
    default:
      return 0;
  }
}
