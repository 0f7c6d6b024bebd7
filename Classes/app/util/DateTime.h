// DateTime: an instant as 64-bit seconds since 1970 with its local calendar
// breakdown. Server times arrive as ISO texts in UTC ("2014-05-06T12:34:56.000Z").
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace zr {

// UTC broken-down time to seconds since 1970, in 64-bit arithmetic, so no
// field value can overflow it. Fields out of their range carry over (month 12
// is January of the next year). Unlike the C library's timegm the argument is
// not modified.
int64_t timegm64(const std::tm& utc);

}  // namespace zr

class DateTime {
 public:
  // Now, from the engine clock (which tests can set).
  DateTime();
  explicit DateTime(int64_t secondsSince1970);
  // UTC fields, month 1-12.
  DateTime(int year, int month, int day, int hour, int minute, int second);
  DateTime(int year, int month, int day);
  explicit DateTime(const std::string& isoText);

  void init(int year, int month, int day, int hour, int minute, int second);
  // Reads "year-month-dayThour:minute:second" (anything after the seconds is
  // ignored). Years before 1900 become 1970, negative parts their least
  // value; parts the text lacks are 1970, 1, 1, 0, 0, 0.
  void init(const std::string& isoText);

  // Calendar steps on the local breakdown (the time of day is kept; a day that
  // the target month lacks carries over into the next month).
  void addYear(int n);
  void addMonths(int n);
  // Exact steps on the seconds.
  void addSeconds(int64_t n);
  void addMinutes(int64_t n);
  void addHours(int64_t n);
  void addDays(int64_t n);
  void addWeeks(int64_t n);

  // From the local breakdown.
  int getYear() const { return m_local.tm_year + 1900; }
  int getMonth() const { return m_local.tm_mon + 1; }
  int getDay() const { return m_local.tm_mday; }
  int getHour() const { return m_local.tm_hour; }
  int getMinute() const { return m_local.tm_min; }
  int getSecond() const { return m_local.tm_sec; }
  // 1-7, 1 = Sunday.
  int getDayOfWeek() const { return m_local.tm_wday + 1; }
  // 0-365.
  int getDayOfYear() const { return m_local.tm_yday; }
  int64_t getSecondsSince1970() const { return m_seconds; }
  const std::tm& getLocalTime() const { return m_local; }

  // "%04d-%02d-%02dT%02d:%02d:%02d.000Z" of the UTC breakdown.
  std::string getUTCString() const;

  static DateTime getNow();

  bool operator==(const DateTime& o) const { return m_seconds == o.m_seconds; }
  bool operator!=(const DateTime& o) const { return m_seconds != o.m_seconds; }
  bool operator<(const DateTime& o) const { return m_seconds < o.m_seconds; }
  bool operator>(const DateTime& o) const { return m_seconds > o.m_seconds; }
  bool operator<=(const DateTime& o) const { return m_seconds <= o.m_seconds; }
  bool operator>=(const DateTime& o) const { return m_seconds >= o.m_seconds; }
  bool isEqual(const DateTime& o) const { return m_seconds == o.m_seconds; }
  // -1, 0 or 1.
  int compare(const DateTime& o) const { return m_seconds < o.m_seconds ? -1 : m_seconds > o.m_seconds ? 1 : 0; }

 private:
  void setSeconds(int64_t seconds);
  void secondsFromLocal();

  int64_t m_seconds = 0;
  std::tm m_local{};
};
