// Deadline: the one way a test waits for something another thread or process
// does. A wait polls its condition (running a step between polls, such as a
// frame) until it holds or the limit passes; the limit only bounds a test
// that would otherwise hang, it never decides a result by itself.
#pragma once
#include <chrono>
#include <functional>

namespace zr::test {

class Deadline {
 public:
  // Generous: a loaded machine running a sanitizer build must not fail a sound test.
  static constexpr std::chrono::milliseconds kDefault{20000};

  explicit Deadline(std::chrono::milliseconds limit = kDefault);
  bool passed() const;

  // Polls done(), running step() (when given) before each poll, until done()
  // holds (true) or the deadline passes (false).
  bool waitUntil(const std::function<bool()>& done, const std::function<void()>& step = {}) const;

 private:
  std::chrono::steady_clock::time_point end_;
};

// Deadline(limit).waitUntil(done, step).
bool waitUntil(const std::function<bool()>& done, const std::function<void()>& step = {},
               std::chrono::milliseconds limit = Deadline::kDefault);

}  // namespace zr::test
