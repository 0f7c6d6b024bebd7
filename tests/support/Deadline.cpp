/*
 * Polls a condition against the steady clock, which changes to the wall clock do not move.
 */
#include "support/Deadline.h"

#include <thread>

namespace zr::test {

Deadline::Deadline(std::chrono::milliseconds limit) : end_(std::chrono::steady_clock::now() + limit) {}

bool Deadline::passed() const { return std::chrono::steady_clock::now() > end_; }

bool Deadline::waitUntil(const std::function<bool()>& done, const std::function<void()>& step) const {
  for (;;) {
    if (step) step();
    // The condition is tested before the clock, so even a zero limit gets one step and one poll.
    if (done()) return true;
    if (passed()) return false;
    // Yield the core to the thread or process being waited for.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool waitUntil(const std::function<bool()>& done, const std::function<void()>& step, std::chrono::milliseconds limit) {
  return Deadline(limit).waitUntil(done, step);
}

}  // namespace zr::test
