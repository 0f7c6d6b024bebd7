// UpgradeAutoSelect: the upgrade screen's automatic choice of materials: the
// owned material and experience cards, best first, added to the shared
// material list until the card level, then the special skill, then the
// passive skill would reach their limits or the six slots are full. The main
// card, cards in any group and locked cards are never picked.
#pragma once
#include <vector>

class CardData;

namespace UpgradeAutoSelect {

enum Result {
  kAdded = 0,        // at least one card was added
  kAllExpMax = 1,    // "CARD_EXP_ALL_FULL"
  kSlotsFull = 2,    // "Upgrade_FullCard"
  kNoCandidate = 3,  // "Upgrade_NoneCard"
};

// The order of auto-selection: 1 first (BigType 4, 2, 3, 5, 6, then others).
int autoPriority(int bigType);
// Adds to the sharer's material list; factor is the VIP experience factor.
Result run(const CardData* mainCard, double factor);
// The localisation key that reports a result other than kAdded.
const char* messageKey(Result result);

}  // namespace UpgradeAutoSelect
