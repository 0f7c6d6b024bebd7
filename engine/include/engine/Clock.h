// Clock: the one wall-clock source of the game. Tests replace it to make time
// deterministic.
#pragma once
#include <cstdint>
#include <functional>

namespace engine {

class Clock {
 public:
  // Milliseconds since 1970.
  static int64_t nowMillis();
  static int64_t nowSeconds() { return nowMillis() / 1000; }
  // A null source restores the system clock.
  static void setSource(std::function<int64_t()> millisSource);
};

}  // namespace engine
