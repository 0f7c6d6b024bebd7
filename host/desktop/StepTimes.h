// StepTimes: when each launch step ended, logged with --timings: wall clock
// since main, then the CPU time of the main thread and of the whole process
// (which takes in the libraries mapped before main and the VM's and
// preload's threads). Header-only: the launcher and the host's engine side
// (HostSession, in its own library) both mark steps on the one object.
#pragma once
#include <time.h>

#include <chrono>
#include <cstdio>

namespace host {

class StepTimes {
 public:
  explicit StepTimes(bool enabled) : m_enabled(enabled), m_start(std::chrono::steady_clock::now()) {
    mark("main");
  }
  // Written as the engine's log writes a tagged line, so the launcher can
  // mark steps before the engine is loaded.
  void mark(const char* step) const {
    if (!m_enabled) return;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    std::fprintf(stderr, "[host] timing: %-14s %7.2f ms, main thread CPU %7.2f ms, process CPU %7.2f ms\n", step,
                 wall, cpuMs(CLOCK_THREAD_CPUTIME_ID), cpuMs(CLOCK_PROCESS_CPUTIME_ID));
  }

 private:
  static double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  }
  bool m_enabled;
  std::chrono::steady_clock::time_point m_start;
};

}  // namespace host
