/*
 * Gives the wall-clock time in milliseconds since the epoch, or the value of an installed source.
 */
#include "engine/Clock.h"

#include <chrono>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
std::function<int64_t()>& source() {
  static std::function<int64_t()>* s = new std::function<int64_t()>;
  return *s;
}
}  // namespace

int64_t Clock::nowMillis() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The source runs with the mutex held, so it must not call back into Clock.
    if (source()) return source()();
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::setSource(std::function<int64_t()> millisSource) {
  std::lock_guard<std::mutex> lock(g_mutex);
  source() = std::move(millisSource);
}

}  // namespace engine
