// The random helpers map Java's signed numbers to non-negative ones; the
// smallest int has no negation and maps to the largest.
// Cases: RandomFromJava.SignedNumbersBecomeNonNegative (table).
#include <climits>

#include "SdkFixture.h"
#include "app/util/RandomUtil.h"
#include "platform/AppUtilJni.h"

namespace zr::test {
namespace {

struct RandomCase {
  int java;
  int mapped;
};

class RandomFromJava : public SdkTest, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(RandomFromJava, SignedNumbersBecomeNonNegative) {
  callJava<void>(kAppUtilClass, "queueRandomInt", "(I)V", GetParam().java);
  EXPECT_EQ(getNextRandomIntJNI(), GetParam().mapped);
  callJava<void>(kAppUtilClass, "queueRandomInt", "(I)V", GetParam().java);
  EXPECT_EQ(RandomUtil::nextInt(), GetParam().mapped);
}

INSTANTIATE_TEST_SUITE_P(Values, RandomFromJava,
                         ::testing::Values(RandomCase{INT_MIN, INT_MAX}, RandomCase{INT_MIN + 1, INT_MAX},
                                           RandomCase{-5, 5}, RandomCase{0, 0}, RandomCase{INT_MAX, INT_MAX}));

}  // namespace
}  // namespace zr::test
