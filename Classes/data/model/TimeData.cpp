/*
 * Turns the server's date and seconds left to midnight into a clock time, then moves it on by
 * whole seconds as frame time adds up.
 */
#include "data/model/TimeData.h"

#include <cmath>

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

void TimeData::reset() {
  m_date = DateTime();
  m_accumulator = 0;
}

bool TimeData::parse(const engine::Dictionary* data) {
  int year = 0, month = 0, day = 0, toMidnight = 0;
  if (!WireValue::readInt(data, "year", year) || !WireValue::readInt(data, "month", month) ||
      !WireValue::readInt(data, "monthDay", day) || !WireValue::readInt(data, "secondsTo24OClock", toMidnight)) {
    return false;
  }
  // With 5400 left, t is 81000, which gives 22:30:00.
  const long long t = 86400LL - toMidnight;
  m_date = DateTime(year, month, day, static_cast<int>(t / 3600), static_cast<int>((t % 3600) / 60),
                    static_cast<int>(t % 60));
  return true;
}

void TimeData::updateData(double dt) {
  // One NaN or infinite step would spoil the accumulator until reset().
  if (!std::isfinite(dt)) return;
  m_accumulator += dt;
  if (m_accumulator >= 1) {
    const double whole = std::floor(m_accumulator);
    m_date.addSeconds(static_cast<int64_t>(whole));
    m_accumulator -= whole;
  }
}
