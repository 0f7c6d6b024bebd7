// Version comparison and the forced-update rule, over tables of version pairs.
#include <gtest/gtest.h>

#include "app/util/VersionUtil.h"

// Parts compare as numbers, so 1.2.10 is above 1.2.9 though its text sorts lower, and missing
// parts count as zero. A fourth part still decides here: 1.2.3 is below 1.2.3.1.
TEST(VersionUtil, Compare) {
  struct {
    const char *a, *b;
    int expected;
  } cases[] = {
      {"1.2.10", "1.2.9", 1}, {"1.2.9", "1.2.10", -1}, {"1.2", "1.2.0", 0},   {"1.2.0", "1.2", 0},
      {"1.0.0", "1.0.0", 0},  {"2", "10", -1},          {"", "", 0},          {"", "0", 0},
      {"1.2.3", "1.2.3.1", -1}, {"1.2.3.0.0", "1.2.3", 0}, {"1.2.3.0.1", "1.2.3", 1},  // trailing zeros are equal
      {"1.x.3", "1", 0},      // parts stop at the first non-number
      {"01.2", "1.2", 0},
  };
  for (auto& c : cases) EXPECT_EQ(VersionUtil::compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(VersionUtil, ForceUpdateLooksAtThreeParts) {
  struct {
    const char *current, *required;
    bool force;
  } cases[] = {
      {"1.2.9.9", "1.3", true},   {"1.3.0.1", "1.3", false}, {"1.3", "1.3.0.0", false},
      {"1.2", "1.2.1", true},     {"2.0.0", "1.9.9", false}, {"", "0.0.1", true},
      {"1.2.3.4", "1.2.3.5", false},
  };
  for (auto& c : cases) EXPECT_EQ(VersionUtil::isForceUpdate(c.current, c.required), c.force) << c.current << " vs " << c.required;
}
