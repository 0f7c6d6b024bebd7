#include "data/config/VipDat.h"

#include <climits>

namespace {
// The small offset keeps factors such as 1.15 from displaying 14. A factor too large
// for an int saturates instead of overflowing the conversion.
int bonusPercent(double factor) {
  if (!(factor > 1.0)) return 0;
  const double percent = (factor - 1.0 + 0.0001) * 100;
  return percent < 2147483647.0 ? static_cast<int>(percent) : INT_MAX;
}
}  // namespace

VipDat::~VipDat() = default;

int VipDat::getDisplayMapItemFactor() const { return bonusPercent(m_MapItemFactor); }

int VipDat::getDisplayExpFactor() const { return bonusPercent(m_CardExpFactor); }
