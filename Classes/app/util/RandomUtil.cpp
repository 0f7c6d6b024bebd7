#include "app/util/RandomUtil.h"

#include <climits>
#include <random>

#include "platform/AppUtilJni.h"
#include "platform/JniStaticCall.h"

int RandomUtil::nextInt() {
  JniStaticCall call(kAppUtilClass, "getNextRandomInt", "()I");
  jint value = call.callInt(0);
  if (!call.found() || call.hasThrown()) {
    // Without the Java side the system's random device stands in: an unseeded
    // C library stream would repeat the same numbers on every launch.
    std::random_device device;
    return std::uniform_int_distribution<int>(0, INT_MAX)(device);
  }
  // Negating INT_MIN has no int result; it stands for the largest instead.
  if (value == INT_MIN) return INT_MAX;
  return value < 0 ? -value : value;
}
