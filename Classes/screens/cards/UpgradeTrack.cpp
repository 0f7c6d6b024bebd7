#include "screens/cards/UpgradeTrack.h"

namespace {
// A tenth of a level per frame; tables with a NeedExp below 10 still move.
int stepOf(int need) { return need >= 10 ? need / 10 : 1; }
}  // namespace

bool UpgradeTrack::advance(int need) {
  if (finished()) return false;
  int step = stepOf(need);
  if (step > toCount) step = toCount;
  toCount -= step;
  shownExp += step;
  if (shownLevel >= targetLevel) {
    if (shownExp >= targetExp || toCount == 0) {
      shownExp = targetExp;
      shownLevel = targetLevel;
      toCount = 0;
    }
    return false;
  }
  if (need >= 0 && shownExp >= need) {
    ++shownLevel;
    shownExp -= need;
    return true;
  }
  if (toCount == 0) {
    // Nothing left below the target (a missing row, a table the preview did
    // not walk the same way): show the targets.
    shownLevel = targetLevel;
    shownExp = targetExp;
    return true;
  }
  return false;
}

int UpgradeTrack::percent(int exp, int need) {
  if (need <= 0) return 0;
  const long long p = static_cast<long long>(exp) * 100 / need;
  return p < 0 ? 0 : p > 100 ? 100 : static_cast<int>(p);
}
