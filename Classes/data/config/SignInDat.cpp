/*
 * Works out how many items a sign-in reward gives at a VIP level.
 */
#include "data/config/SignInDat.h"

#include <algorithm>
#include <climits>

SignInDat::~SignInDat() = default;

int SignInDat::getRealNum(int vipLv) const {
  if (!isVipAvailable(vipLv)) return m_Count;
  // 2LL makes the product 64 bits wide: a count of 2000000000 gives 4000000000 here and 2147483647
  // after the clamp.
  const long long doubled = 2LL * m_Count;
  return static_cast<int>(std::clamp<long long>(doubled, INT_MIN, INT_MAX));
}
