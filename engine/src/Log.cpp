/*
 * Formats printf-style messages and writes them to stderr behind a bracketed tag, unless the
 * shared atomic switch is off.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
std::atomic<bool> g_enabled{true};

void vlog(const char* tag, const char* format, va_list args) {
  if (!g_enabled) return;
  char buffer[4096];
  // Longer messages are cut to 4095 characters plus the terminating null, never written past the
  // buffer.
  vsnprintf(buffer, sizeof buffer, format, args);
  std::fprintf(stderr, "[%s] %s\n", tag, buffer);
}
}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vlog("engine", format, args);
  va_end(args);
}

void logTag(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vlog(tag, format, args);
  va_end(args);
}

void setLogEnabled(bool enabled) { g_enabled = enabled; }

}  // namespace engine
