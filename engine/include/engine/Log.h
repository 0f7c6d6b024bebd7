// Log: the engine's diagnostic output (stderr here, the Android log on a phone).
#pragma once

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTag(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Silences the log (benchmarks and noisy tests).
void setLogEnabled(bool enabled);

}  // namespace engine
