/*
 * Filters the bag down to usable materials, sorts them once and walks that list three times, for
 * card, special skill and passive skill experience. The passes share one count of free slots, so
 * an early pass can leave none for the later ones. Picks go straight into UIDataSharer by uid; a
 * caller that holds its own card pointers has to reload them afterwards.
 */
#include "screens/cards/UpgradeAutoSelect.h"

#include <algorithm>

#include "app/UIDataSharer.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "engine/Dictionary.h"

namespace UpgradeAutoSelect {

namespace {

struct Candidate {
  int uid;
  const CardInfoDat* row;
};

// The cases are priorities from autoPriority(), not big types: 4 stands for BigType 5 and 5 for
// BigType 6.
int valueOf(const CardInfoDat* row) {
  switch (autoPriority(row->getBigType())) {
    case 4: return row->getSpecialSkillExp();
    case 5: return row->getPassiveSkillExp();
    default: return row->getExp();
  }
}

bool auto_sorter(const Candidate& a, const Candidate& b) {
  const int pa = autoPriority(a.row->getBigType()), pb = autoPriority(b.row->getBigType());
  if (pa != pb) return pa < pb;
  return valueOf(a.row) > valueOf(b.row);
}

int truncated(double value) {
  // The negated test also catches NaN, which becomes 0; values outside the int range are clamped,
  // since casting them would be undefined.
  if (!(value > -2147483648.0)) return value != value ? 0 : -2147483647 - 1;
  if (!(value < 2147483647.0)) return 2147483647;
  return static_cast<int>(value);
}

// One pass: adds cards with experience of this kind while the need is open.
void pass(const std::vector<Candidate>& list, int need, int (CardInfoDat::*exp)() const, double factor,
          size_t& free) {
  UIDataSharer* sharer = UIDataSharer::getInstance();
  for (const Candidate& c : list) {
    if (need <= 0 || free == 0) return;
    const int value = (c.row->*exp)();
    if (value == 0 || sharer->isUpgradeSelected(c.uid)) continue;
    if (!sharer->addUpgradeCards(c.uid)) continue;
    // With need 250 and factor 1.5, two cards worth 100 bring it to 100 and then -50, so the last
    // pick may overshoot.
    need = truncated(need - value * factor);
    --free;
  }
}

}  // namespace

int autoPriority(int bigType) {
  switch (bigType) {
    case 4: return 1;
    case 2: return 2;
    case 3: return 3;
    case 5: return 4;
    case 6: return 5;
    default: return 6;
  }
}

const char* messageKey(Result result) {
  switch (result) {
    case kAllExpMax: return "CARD_EXP_ALL_FULL";
    case kSlotsFull: return "Upgrade_FullCard";
    case kNoCandidate: return "Upgrade_NoneCard";
    default: return "";
  }
}

Result run(const CardData* mainCard, double factor) {
  if (!mainCard) return kNoCandidate;
  if (mainCard->isAllExpMax()) return kAllExpMax;
  UIDataSharer* sharer = UIDataSharer::getInstance();
  std::vector<int>& chosen = sharer->getUpgradeCardIds();
  if (chosen.size() >= UIDataSharer::kMaxUpgradeCards) return kSlotsFull;
  size_t free = UIDataSharer::kMaxUpgradeCards - chosen.size();
  CardBagData* bag = GetGameData()->getCardBagData();
  std::vector<Candidate> list;
  for (const engine::DictElement& e : bag->getCards()->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (card->getUid() == mainCard->getUid() || card->isLock() || bag->isInCardGroup(card->getUid())) continue;
    const CardInfoDat* row = GetCardInfoConfig()->getDatByID(card->getType());
    if (row && row->canAutoSelectForUpgrade()) list.push_back({card->getUid(), row});
  }
  if (list.empty()) return kNoCandidate;
  // Stable, so cards with equal priority and value stay in bag order.
  std::stable_sort(list.begin(), list.end(), auto_sorter);
  long long sums[3] = {0, 0, 0};
  for (int uid : chosen) {
    CardData* card = bag->getCardByUid(uid);
    const CardInfoDat* row = card ? GetCardInfoConfig()->getDatByID(card->getType()) : nullptr;
    if (!row) continue;
    sums[0] += row->getExp();
    sums[1] += row->getSpecialSkillExp();
    sums[2] += row->getPassiveSkillExp();
  }
  const size_t before = free;
  // Materials already chosen count first: need 1000, 300 chosen experience and factor 1.5 leave
  // 1000 - 450 = 550 to fill.
  pass(list, truncated(mainCard->getUpgradeToMaxNeedExp() - truncated(sums[0] * factor)), &CardInfoDat::getExp,
       factor, free);
  pass(list, truncated(mainCard->getSSkillUpgradeToMaxNeedExp() - truncated(sums[1] * factor)),
       &CardInfoDat::getSpecialSkillExp, factor, free);
  pass(list, truncated(mainCard->getPSkillUpgradeToMaxNeedExp() - truncated(sums[2] * factor)),
       &CardInfoDat::getPassiveSkillExp, factor, free);
  // Also kNoCandidate when there were candidates but the chosen cards already cover the needs.
  return free == before ? kNoCandidate : kAdded;
}

}  // namespace UpgradeAutoSelect
