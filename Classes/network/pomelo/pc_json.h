// JSON text of message bodies (compact, no spaces) and the allocation hooks of
// the JSON library the client's trees are made of. Texts are written straight
// from those trees, and read by a validating parser whose document is turned
// into a tree without recursion.
#pragma once

#include <jansson.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pc_buf.h"

typedef void* (*pc_json_malloc_fn)(size_t size);
typedef void (*pc_json_free_fn)(void* ptr);

// Sets the JSON library's allocator for the whole process, before any tree
// exists; nullptr for either restores the default, the pool of
// pc_json_pool.h, which is installed when the program loads.
void pc_json_set_alloc_funcs(pc_json_malloc_fn malloc_fn, pc_json_free_fn free_fn);
void* pc_jsonp_malloc(size_t size);
// Releases what the JSON library allocated, such as the texts of json_dumps:
// never free() those.
void pc_jsonp_free(void* ptr);

// Compact text of a JSON tree; free base with pc_jsonp_free. {nullptr, -1} on failure.
pc_buf_t pc__json_encode(const json_t* msg);
// Parses the length bytes that start at data + offset; nullptr when they are not JSON.
json_t* pc__json_decode(const char* data, size_t offset, size_t length);

// An integer node for a decoded tree. Small values (the counts, levels, ids
// and flags most bodies are made of) come as one node per value shared by
// every tree and never released, so decoding them allocates nothing: trees
// the client hands out are read-only, never change a number in place (set a
// new node instead). Larger values get a node of their own. nullptr when
// memory runs out.
inline json_t* pc__json_integer(json_int_t value);

// True when no byte has its high bit set: such a text is UTF-8 as it stands
// and needs no check.
inline bool pc__ascii_only(const void* text, size_t n) {
  const unsigned char* s = static_cast<const unsigned char*>(text);
  size_t i = 0;
  uint64_t bits = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, s + i, 8);
    bits |= w;
  }
  for (; i < n; ++i) bits |= s[i];
  return (bits & 0x8080808080808080ull) == 0;
}

// The compact text of msg in a buffer this thread keeps, valid until the
// thread's next call; false when the tree holds a value JSON cannot carry.
bool pc__json_text(const json_t* msg, const char** text, size_t* length);

// ---- inline part of pc__json_integer ------------------------------------------

constexpr json_int_t PC_JSON_SHARED_MIN = -128;
constexpr json_int_t PC_JSON_SHARED_MAX = 32767;
// Zero until a value is first decoded, so untouched parts cost no memory.
extern std::atomic<json_t*> pc__json_shared_ints[PC_JSON_SHARED_MAX - PC_JSON_SHARED_MIN + 1];
json_t* pc__json_share_integer(json_int_t value);

inline json_t* pc__json_integer(json_int_t value) {
  if (value < PC_JSON_SHARED_MIN || value > PC_JSON_SHARED_MAX) return json_integer(value);
  json_t* node = pc__json_shared_ints[value - PC_JSON_SHARED_MIN].load(std::memory_order_acquire);
  return node ? node : pc__json_share_integer(value);
}
