/*
 * Formats each diagnostic on the caller's stack and passes it to one process-wide sink, held in an
 * atomic so any thread may swap it.
 */
#include "pc_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

void stderrSink(const char* line) { std::fputs(line, stderr); }

std::atomic<pc_log_fn> g_sink{stderrSink};

}  // namespace

void pc_lib_set_log(pc_log_fn fn) { g_sink.store(fn); }

void pc_lib_reset_log() { g_sink.store(stderrSink); }

void pc_lib_log(const char* fmt, ...) {
  // Loaded once, so the null test and the call use the same sink.
  pc_log_fn sink = g_sink.load();
  if (sink == nullptr) return;
  char line[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  sink(line);
}
