// Without a Java VM the Java-backed utilities take their fallbacks: random
// numbers from the system (non-negative, not constant) and no SD-card folder.
#include <gtest/gtest.h>

#include <set>

#include "app/util/DirectoryHelper.h"
#include "app/util/RandomUtil.h"

TEST(JavaFallback, RandomNumbersWithoutJava) {
  std::set<int> seen;
  for (int i = 0; i < 64; ++i) {
    int v = RandomUtil::nextInt();
    EXPECT_GE(v, 0);
    seen.insert(v);
  }
  EXPECT_GT(seen.size(), 32u);
}

TEST(JavaFallback, NoSdCardFolderWithoutJava) {
  EXPECT_FALSE(DirectoryHelper::createDirectoryOnSDCard("pylk_cache"));
  EXPECT_FALSE(DirectoryHelper::createDirectoryOnSDCard(nullptr));
}
