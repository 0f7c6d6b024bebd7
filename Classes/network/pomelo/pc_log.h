// Diagnostic lines of the pomelo client. They carry no behaviour; by default
// they go to the standard error stream, and a host (or a fuzzer) may redirect
// or silence them.
#pragma once

typedef void (*pc_log_fn)(const char* line);

// Replaces the diagnostic sink; nullptr silences the client.
void pc_lib_set_log(pc_log_fn fn);
// Restores the default sink (standard error).
void pc_lib_reset_log();
// printf-style diagnostic.
void pc_lib_log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
