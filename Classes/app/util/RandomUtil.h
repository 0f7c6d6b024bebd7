// RandomUtil: a non-negative random integer from the Java side, for what the
// game leaves to chance outside battles (the battle rules have their own
// seeded stream and never call this).
#pragma once

class RandomUtil {
 public:
  // AppUtil.getNextRandomInt made non-negative; the system's random device
  // when the Java side lacks it.
  static int nextInt();
};
