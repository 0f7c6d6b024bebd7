// Dates and times:
// - ISO texts parse and format back (impossible parts corrected, extra
//   separators, missing parts, overlong numbers, instants past 2038, a blank
//   before the time, zone offsets)
// - timegm64 against known instants and carried-over fields
// - month and year arithmetic (year carry, day overflow, summer-time change)
// - exact steps, getters from the local breakdown, comparisons, the engine clock
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/util/DateTime.h"
#include "engine/Clock.h"

namespace {

// Runs a test in a named POSIX time zone and restores the previous one.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    const char* old = std::getenv("TZ");
    m_hadOld = old != nullptr;
    if (old) m_old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (m_hadOld) {
      setenv("TZ", m_old.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool m_hadOld = false;
  std::string m_old;
};

struct DateTimeTest : ::testing::Test {
  ZoneGuard zone{"UTC0"};
};

}  // namespace

TEST_F(DateTimeTest, ParsesAndFormatsIsoText) {
  struct {
    const char *text, *utc;
  } cases[] = {
      {"2014-05-06T12:34:56.000Z", "2014-05-06T12:34:56.000Z"},
      {"2014-05-06T12:34:56:000Z", "2014-05-06T12:34:56.000Z"},
      {"2014-05-06T12:34:56Z", "2014-05-06T12:34:56.000Z"},
      {"2014-05-06 12:34:56", "2014-05-06T12:34:56.000Z"},         // blank between date and time, no zone
      {"2014-05-06T12:34:56+08:00", "2014-05-06T04:34:56.000Z"},   // offsets east and west
      {"2014-05-06T12:34:56.250-0130", "2014-05-06T14:04:56.000Z"},
      {"2014-05-06T01:00:00+02", "2014-05-05T23:00:00.000Z"},
      {"2014-05-06T12:34:56+8", "2014-05-06T12:34:56.000Z"},       // malformed offset: UTC
      {"1800-05-06T-1:30:00.000Z", "1970-05-06T00:30:00.000Z"},  // year before 1900, negative hour
      {"2014--5--6T12:-1:-9.000Z", "2014-01-01T12:00:00.000Z"},
      {"2014-05-06", "2014-05-06T00:00:00.000Z"},                  // missing parts
      {"", "1970-01-01T00:00:00.000Z"},
      {"not a date", "1970-01-01T00:00:00.000Z"},
      {"2014-13-01T00:00:00.000Z", "2015-01-01T00:00:00.000Z"},    // out-of-range parts carry over
      {"2014-02-29T24:00:60.000Z", "2014-03-02T00:01:00.000Z"},
      {"2038-01-19T03:14:08.000Z", "2038-01-19T03:14:08.000Z"},    // past 32-bit seconds
      {"2100-12-31T23:59:59.000Z", "2100-12-31T23:59:59.000Z"},
  };
  for (auto& c : cases) EXPECT_EQ(DateTime(c.text).getUTCString(), c.utc) << c.text;
  EXPECT_EQ(DateTime("2038-01-19T03:14:08.000Z").getSecondsSince1970(), INT64_C(2147483648));
  // Digits beyond an int saturate instead of overflowing.
  DateTime huge("99999999999999999999-05-06T12:00:00.000Z");
  EXPECT_GT(huge.getSecondsSince1970(), INT64_C(0));
  DateTime reinit(0);
  reinit.init("2014-05-06T12:34:56.000Z");
  EXPECT_EQ(reinit.getSecondsSince1970(), INT64_C(1399379696));
}

TEST_F(DateTimeTest, Timegm64) {
  auto tmOf = [](int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
  };
  struct {
    std::tm in;
    int64_t seconds;
  } cases[] = {
      {tmOf(1970, 1, 1, 0, 0, 0), 0},
      {tmOf(1969, 12, 31, 23, 59, 59), -1},
      {tmOf(2000, 2, 29, 0, 0, 0), INT64_C(951782400)},
      {tmOf(2038, 1, 19, 3, 14, 8), INT64_C(2147483648)},
      {tmOf(2106, 2, 7, 6, 28, 16), INT64_C(4294967296)},
      {tmOf(2014, 13, 1, 0, 0, 0), INT64_C(1420070400)},   // month 13 is next January
      {tmOf(2015, 0, 1, 0, 0, 0), INT64_C(1417392000)},    // month 0 is last December
      {tmOf(2015, 1, 0, 0, 0, 0), INT64_C(1420070400) - 86400},
      {tmOf(1900, 1, 1, 0, 0, 0), INT64_C(-2208988800)},
  };
  for (auto& c : cases) {
    std::tm copy = c.in;
    EXPECT_EQ(zr::timegm64(c.in), c.seconds) << c.in.tm_year + 1900 << "-" << c.in.tm_mon + 1;
    EXPECT_EQ(c.in.tm_mon, copy.tm_mon) << "argument untouched";
  }
  EXPECT_EQ(DateTime(2014, 5, 6, 12, 34, 56).getSecondsSince1970(), INT64_C(1399379696));
  EXPECT_EQ(DateTime(2014, 5, 6).getUTCString(), "2014-05-06T00:00:00.000Z");
}

TEST_F(DateTimeTest, MonthAndYearArithmetic) {
  struct {
    const char* start;
    int months;
    const char* expected;
  } cases[] = {
      {"2014-12-15T10:00:00.000Z", 1, "2015-01-15T10:00:00.000Z"},
      {"2014-01-15T10:00:00.000Z", -1, "2013-12-15T10:00:00.000Z"},
      {"2014-03-15T10:00:00.000Z", -15, "2012-12-15T10:00:00.000Z"},
      {"2014-01-15T10:00:00.000Z", 24, "2016-01-15T10:00:00.000Z"},
      {"2014-01-31T10:00:00.000Z", 1, "2014-03-03T10:00:00.000Z"},  // 31 February carries over
      {"2014-05-06T10:00:00.000Z", 0, "2014-05-06T10:00:00.000Z"},
  };
  for (auto& c : cases) {
    DateTime d(c.start);
    d.addMonths(c.months);
    EXPECT_EQ(d.getUTCString(), c.expected) << c.start << " + " << c.months;
  }
  DateTime leap("2016-02-29T08:00:00.000Z");
  leap.addYear(1);
  EXPECT_EQ(leap.getUTCString(), "2017-03-01T08:00:00.000Z");
  DateTime back("2016-06-01T08:00:00.000Z");
  back.addYear(-46);
  EXPECT_EQ(back.getUTCString(), "1970-06-01T08:00:00.000Z");
}

TEST(DateTimeZone, MonthStepKeepsLocalTimeAcrossSummerTime) {
  // Central Europe: summer time starts on the last Sunday of March.
  ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
  DateTime d("2014-03-15T11:00:00.000Z");  // 12:00 local, winter time
  ASSERT_EQ(d.getHour(), 12);
  d.addMonths(1);
  EXPECT_EQ(d.getHour(), 12);
  EXPECT_EQ(d.getDay(), 15);
  EXPECT_EQ(d.getMonth(), 4);
  EXPECT_EQ(d.getUTCString(), "2014-04-15T10:00:00.000Z");
}

TEST(DateTimeZone, GettersUseTheLocalBreakdown) {
  ZoneGuard zone("CST-8");  // UTC+8, no summer time
  DateTime d("2014-05-06T20:30:15.000Z");
  EXPECT_EQ(d.getYear(), 2014);
  EXPECT_EQ(d.getMonth(), 5);
  EXPECT_EQ(d.getDay(), 7);
  EXPECT_EQ(d.getHour(), 4);
  EXPECT_EQ(d.getMinute(), 30);
  EXPECT_EQ(d.getSecond(), 15);
  EXPECT_EQ(d.getDayOfWeek(), 4);  // Wednesday
  EXPECT_EQ(d.getDayOfYear(), 126);
  // The formatted text stays UTC whatever the zone.
  EXPECT_EQ(d.getUTCString(), "2014-05-06T20:30:15.000Z");
}

TEST_F(DateTimeTest, ExactStepsAndComparisons) {
  DateTime d("2014-05-04T00:00:00.000Z");
  EXPECT_EQ(d.getDayOfWeek(), 1);  // Sunday
  EXPECT_EQ(DateTime("2014-01-01T00:00:00.000Z").getDayOfYear(), 0);
  d.addSeconds(59);
  d.addMinutes(2);
  d.addHours(3);
  d.addDays(-1);
  d.addWeeks(2);
  EXPECT_EQ(d.getUTCString(), "2014-05-17T03:02:59.000Z");

  DateTime a(100), b(200), a2(100);
  EXPECT_TRUE(a < b && b > a && a <= a2 && a >= a2 && a == a2 && a != b);
  EXPECT_TRUE(a.isEqual(a2));
  EXPECT_EQ(a.compare(b), -1);
  EXPECT_EQ(b.compare(a), 1);
  EXPECT_EQ(a.compare(a2), 0);

  // Absurd steps saturate rather than overflow.
  DateTime far(0);
  far.addSeconds(INT64_MAX);
  far.addWeeks(INT64_MAX);
  EXPECT_GT(far.getSecondsSince1970(), INT64_C(0));
  far.addSeconds(INT64_MIN);
  far.addSeconds(INT64_MIN);
  EXPECT_LT(far.getSecondsSince1970(), INT64_C(0));
}

TEST_F(DateTimeTest, NowComesFromTheEngineClock) {
  engine::Clock::setSource([] { return INT64_C(1399379696789); });
  EXPECT_EQ(DateTime().getSecondsSince1970(), INT64_C(1399379696));
  EXPECT_EQ(DateTime::getNow().getUTCString(), "2014-05-06T12:34:56.000Z");
  engine::Clock::setSource(nullptr);
}
