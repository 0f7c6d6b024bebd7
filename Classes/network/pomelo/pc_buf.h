// A byte buffer handed between the codec layers: heap bytes and their length,
// or no bytes with length -1 for a failure.
#pragma once

#include <sys/types.h>

typedef struct {
  char* base;
  ssize_t len;
} pc_buf_t;

inline pc_buf_t pc_buf_fail() { return pc_buf_t{nullptr, -1}; }
