// The Java-backed utilities inside a real JVM (loaded as on a phone): random
// numbers and SD-card folders go through AppUtil, or take their fallback when
// the class or method is missing; either way no Java exception is left pending.
#include <gtest/gtest.h>

#include <set>

#include "app/util/DirectoryHelper.h"
#include "app/util/RandomUtil.h"
#include "support/JvmEnv.h"

TEST(UtilJni, RandomNumbersLeaveNoPendingException) {
  JNIEnv* env = zr::test::jniEnv();
  ASSERT_NE(env, nullptr);
  std::set<int> seen;
  for (int i = 0; i < 64; ++i) {
    int v = RandomUtil::nextInt();
    EXPECT_GE(v, 0);
    seen.insert(v);
    ASSERT_FALSE(env->ExceptionCheck());
  }
  EXPECT_GT(seen.size(), 32u);
}

TEST(UtilJni, SdCardFolderLeavesNoPendingException) {
  JNIEnv* env = zr::test::jniEnv();
  ASSERT_NE(env, nullptr);
  DirectoryHelper::createDirectoryOnSDCard("zr_util_test");
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(DirectoryHelper::createDirectoryOnSDCard(nullptr));
}
