// Table files are outside input (downloaded packages can replace them): every
// table must parse and index any text without reading past a row or a buffer.
// The first byte picks the table, the rest is the deciphered text. The derived
// operations that compute from row values (bonus percentages, goals, gem sums,
// the billboard draw) run over what was parsed, with small probe arguments.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/config/AllConfigs.h"
#include "engine/Log.h"

namespace {

// Unsigned, so summing arbitrary row values can wrap without being a fault of its own.
volatile unsigned g_sink = 0;
void keep(long long value) { g_sink = g_sink + static_cast<unsigned>(value); }

void exerciseDerived(CfgType slot, DataBaseReader* table) {
  for (int i = 0; i < table->numOfRow(); ++i) {
    DataBase* row = table->rowAtIndex(i);
    switch (slot) {
      case kCfgTypeCardInfo: {
        auto* card = static_cast<CardInfoDat*>(row);
        keep(static_cast<long long>(card->getPhaseString().size()));
        keep(card->canAutoSelectForUpgrade());
        break;
      }
      case kCfgTypeMapInfo: {
        auto* map = static_cast<MapInfoDat*>(row);
        keep(map->getEmbattleId());
        keep(map->isActivity());
        keep(static_cast<long long>(map->getConditionText().size()));
        break;
      }
      case kCfgTypeVip: {
        auto* vip = static_cast<VipDat*>(row);
        keep(vip->getDisplayMapItemFactor());
        keep(vip->getDisplayExpFactor());
        break;
      }
      case kCfgTypeQuest:
        keep(static_cast<QuestDat*>(row)->getProgressMax());
        break;
      case kCfgTypeSignIn:
        keep(static_cast<SignInDat*>(row)->getRealNum(5));
        break;
      case kCfgTypeOpenServerAct:
        keep(static_cast<long long>(static_cast<OpenServerActDat*>(row)->getRewards().size()));
        break;
      default:
        break;
    }
  }
  if (slot == kCfgTypeLadderReward) {
    // Ranks stay small: a bracket file may legitimately span millions of ranks.
    auto* ladder = static_cast<LadderRewardConfig*>(table);
    int lb = 0, ub = 0;
    keep(ladder->getNewHighestRankGem(50, 1));
    keep(static_cast<long long>(ladder->getReward(7, lb, ub).size()));
  } else if (slot == kCfgTypeBillboard) {
    keep(static_cast<long long>(static_cast<BillboardConfig*>(table)->randomString().size()));
  } else if (slot == kCfgTypeVip) {
    keep(static_cast<VipConfig*>(table)->getMaxVipLv());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  if (size == 0) return 0;
  const auto slot = static_cast<CfgType>(data[0] % kCfgTypeCount);
  DataBaseReader* table = ConfigManager::getInstance()->getConfig(slot);
  table->reset();
  table->initWithString(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  table->loadDBFromLocal();
  for (int i = 0; i < table->numOfRow(); ++i) {
    if (!table->rowAtIndex(i)) __builtin_trap();
  }
  table->updateLocalizedStrings();
  exerciseDerived(slot, table);
  table->reset();
  return 0;
}
