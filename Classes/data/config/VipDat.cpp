#include "data/config/VipDat.h"

namespace {
// The small offset keeps factors such as 1.15 from displaying 14.
int bonusPercent(double factor) { return factor > 1.0 ? static_cast<int>((factor - 1.0 + 0.0001) * 100) : 0; }
}  // namespace

VipDat::~VipDat() = default;

int VipDat::getDisplayMapItemFactor() const { return bonusPercent(m_MapItemFactor); }

int VipDat::getDisplayExpFactor() const { return bonusPercent(m_CardExpFactor); }
