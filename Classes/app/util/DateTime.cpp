#include "app/util/DateTime.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace zr {

namespace {

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Days from 1970-01-01 to the given proleptic Gregorian date (month 1-12).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int64_t secondsFromUtcFields(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                             int64_t second) {
  const int64_t carry = floorDiv(month - 1, 12);
  year += carry;
  month -= carry * 12;
  return (daysFromCivil(year, month, 1) + day - 1) * 86400 + hour * 3600 + minute * 60 + second;
}

}  // namespace

int64_t timegm64(const std::tm& utc) {
  return secondsFromUtcFields(static_cast<int64_t>(utc.tm_year) + 1900, static_cast<int64_t>(utc.tm_mon) + 1,
                              utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

}  // namespace zr

namespace {

// The C library's calendar needs a year that fits its int. Seconds are kept
// within about a thousand million years of 1970, far inside that and far
// beyond any real date, so every instant has a breakdown and no step overflows.
constexpr int64_t kMaxSeconds = INT64_C(1) << 55;
constexpr int64_t kMinSeconds = -kMaxSeconds;

int64_t clampSeconds(long double s) {
  if (s > static_cast<long double>(kMaxSeconds)) return kMaxSeconds;
  if (s < static_cast<long double>(kMinSeconds)) return kMinSeconds;
  return static_cast<int64_t>(s);
}

bool toTimeT(int64_t seconds, time_t& out) {
  if (sizeof(time_t) < sizeof(int64_t) && (seconds > INT32_MAX || seconds < INT32_MIN)) return false;
  out = static_cast<time_t>(seconds);
  return true;
}

// Reads an optionally signed decimal, blanks first, as sscanf's %d would, but
// saturating instead of overflowing.
bool readInt(const std::string& s, size_t& i, int& out) {
  size_t p = i;
  while (p < s.size() && (s[p] == ' ' || s[p] == '\t' || s[p] == '\n' || s[p] == '\r')) ++p;
  bool negative = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
  size_t digits = p;
  long long v = 0;
  while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
    if (v < INT_MAX) v = v * 10 + (s[p] - '0');
    ++p;
  }
  if (p == digits) return false;
  if (v > INT_MAX) v = INT_MAX;
  out = static_cast<int>(negative ? -v : v);
  i = p;
  return true;
}

// The zone after the seconds: "Z" or nothing is UTC, "+hh:mm", "+hhmm" or
// "+hh" (or with '-') an offset east of it. A fraction of a second before it
// is skipped. Anything else reads as UTC.
int zoneOffsetSeconds(const std::string& s, size_t i) {
  if (i < s.size() && (s[i] == '.' || s[i] == ':')) {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  }
  if (i >= s.size() || (s[i] != '+' && s[i] != '-')) return 0;
  const int sign = s[i] == '-' ? -1 : 1;
  ++i;
  int digits[4] = {0, 0, 0, 0};
  int n = 0;
  while (i < s.size() && n < 4) {
    if (s[i] == ':' && n == 2) {
      ++i;
      continue;
    }
    if (s[i] < '0' || s[i] > '9') break;
    digits[n++] = s[i++] - '0';
  }
  if (n != 2 && n != 4) return 0;
  const int hours = digits[0] * 10 + digits[1];
  const int minutes = digits[2] * 10 + digits[3];
  if (hours > 23 || minutes > 59) return 0;
  return sign * (hours * 3600 + minutes * 60);
}

}  // namespace

DateTime::DateTime() { setSeconds(engine::Clock::nowSeconds()); }

DateTime::DateTime(int64_t secondsSince1970) { setSeconds(secondsSince1970); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  init(year, month, day, hour, minute, second);
}

DateTime::DateTime(int year, int month, int day) { init(year, month, day, 0, 0, 0); }

DateTime::DateTime(const std::string& isoText) { init(isoText); }

void DateTime::init(int year, int month, int day, int hour, int minute, int second) {
  setSeconds(zr::secondsFromUtcFields(year, month, day, hour, minute, second));
}

void DateTime::init(const std::string& isoText) {
  int parts[6] = {1970, 1, 1, 0, 0, 0};
  static const char kSeparators[] = {'-', '-', 'T', ':', ':'};
  size_t i = 0;
  bool whole = false;
  for (int k = 0; k < 6; ++k) {
    if (!readInt(isoText, i, parts[k])) break;
    if (k == 5) {
      whole = true;
      break;
    }
    if (i >= isoText.size()) break;
    // Servers also write the date and the time apart by a blank.
    const bool separated = isoText[i] == kSeparators[k] || (k == 2 && isoText[i] == ' ');
    if (!separated) break;
    ++i;
  }
  const int offsetSeconds = whole ? zoneOffsetSeconds(isoText, i) : 0;
  if (parts[0] <= 1899) parts[0] = 1970;
  if (parts[1] < 0) parts[1] = 1;
  if (parts[2] < 0) parts[2] = 1;
  for (int k = 3; k < 6; ++k) {
    if (parts[k] < 0) parts[k] = 0;
  }
  init(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
  if (offsetSeconds != 0) addSeconds(-offsetSeconds);
}

void DateTime::setSeconds(int64_t seconds) {
  if (seconds > kMaxSeconds) seconds = kMaxSeconds;
  if (seconds < kMinSeconds) seconds = kMinSeconds;
  m_seconds = seconds;
  time_t t;
  std::tm local{};
  if (!toTimeT(seconds, t) || !localtime_r(&t, &local)) {
    engine::log("DateTime: no calendar for %lld", static_cast<long long>(seconds));
    std::memset(&local, 0, sizeof local);
    local.tm_mday = 1;
    local.tm_year = 70;
  }
  m_local = local;
}

void DateTime::secondsFromLocal() {
  std::tm local = m_local;
  // Let the library decide summer time for the new date; keeping the old flag
  // would shift the time of day by an hour across a change.
  local.tm_isdst = -1;
  local.tm_wday = -1;
  time_t t = std::mktime(&local);
  // mktime's -1 is also a valid instant; an untouched weekday tells them apart.
  if (local.tm_wday == -1) {
    engine::log("DateTime: calendar step out of range; left unchanged");
    setSeconds(m_seconds);
    return;
  }
  setSeconds(static_cast<int64_t>(t));
}

void DateTime::addYear(int n) {
  long long year = static_cast<long long>(m_local.tm_year) + n;
  if (year > INT_MAX - 1900 || year < INT_MIN + 1900) return;
  m_local.tm_year = static_cast<int>(year);
  secondsFromLocal();
}

void DateTime::addMonths(int n) {
  const int64_t month = static_cast<int64_t>(m_local.tm_mon) + n;
  const int64_t carry = zr::floorDiv(month, 12);
  const int64_t year = static_cast<int64_t>(m_local.tm_year) + carry;
  if (year > INT_MAX - 1900 || year < INT_MIN + 1900) return;
  m_local.tm_year = static_cast<int>(year);
  m_local.tm_mon = static_cast<int>(month - carry * 12);
  secondsFromLocal();
}

// In long double, so an absurd step saturates instead of overflowing.
void DateTime::addSeconds(int64_t n) { setSeconds(clampSeconds(static_cast<long double>(m_seconds) + n)); }
void DateTime::addMinutes(int64_t n) { addSeconds(clampSeconds(static_cast<long double>(n) * 60)); }
void DateTime::addHours(int64_t n) { addSeconds(clampSeconds(static_cast<long double>(n) * 3600)); }
void DateTime::addDays(int64_t n) { addSeconds(clampSeconds(static_cast<long double>(n) * 86400)); }
void DateTime::addWeeks(int64_t n) { addSeconds(clampSeconds(static_cast<long double>(n) * 604800)); }

std::string DateTime::getUTCString() const {
  time_t t;
  std::tm utc{};
  if (!toTimeT(m_seconds, t) || !gmtime_r(&t, &utc)) return std::string();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.000Z", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return buffer;
}

DateTime DateTime::getNow() { return DateTime(); }
