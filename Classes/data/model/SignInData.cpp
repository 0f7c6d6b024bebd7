#include "data/model/SignInData.h"

#include <algorithm>
#include <ctime>

#include "data/model/GameData.h"
#include "data/model/TimeData.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

SignInData* SignInData::create() {
  auto* gift = new SignInData();
  gift->autorelease();
  return gift;
}

bool SignInData::parse(const engine::Dictionary* data) {
  const engine::Dictionary* params = WireValue::dictForKey(data, "params");
  if (!hasKeys(data, {"state", "month"}) || !hasKeys(params, {"times", "useCoinTimes"})) return false;
  GiftData::parse(data);
  WireValue::readInt(data, "month", m_month);
  WireValue::readInt(params, "times", m_times);
  WireValue::readInt(params, "useCoinTimes", m_resignTimes);
  return true;
}

namespace {
// The server clock holds the server's own date in UTC fields; read back in the
// device's zone, its day would move by the zone's offset late or early in the day.
int serverDayOfMonth() {
  const time_t seconds = static_cast<time_t>(GetGameData()->getTimeData()->getDate().getSecondsSince1970());
  std::tm utc{};
  return gmtime_r(&seconds, &utc) ? utc.tm_mday : 0;
}
}  // namespace

int SignInData::getCanResignTimes() const {
  const int day = serverDayOfMonth();
  const long long missed = static_cast<long long>(day) - (canSign() ? 1 : 0) - m_times;
  return static_cast<int>(std::min<long long>(std::max<long long>(missed, 0), kMaxResignTimes));
}
