// Text-keyed hash map of the pomelo client: chained buckets, keys copied,
// values owned through a free callback. Not locked; the owner serialises use.
#pragma once

#include <charconv>
#include <cstddef>

struct pc_map_t;

// Receives each value the map lets go of (replaced, cleared or destroyed).
typedef void (*pc_map_value_free)(pc_map_t* map, const char* key, void* value);

struct pc_map_entry_t {
  char* key;
  void* value;
  pc_map_entry_t* prev;
  pc_map_entry_t* next;
};

struct pc_map_t {
  size_t capacity;
  size_t size;
  pc_map_entry_t** buckets;
  pc_map_value_free free_value;
};

// At least 64 buckets whatever is asked. nullptr when memory runs out.
pc_map_t* pc_map_new(size_t capacity, pc_map_value_free free_value);
// 0 on success, -1 when memory runs out (the map is then unchanged).
int pc_map_set(pc_map_t* map, const char* key, void* value);
void* pc_map_get(pc_map_t* map, const char* key);
// Removes the entry and returns its value without passing it to the free callback.
void* pc_map_del(pc_map_t* map, const char* key);
void pc_map_clear(pc_map_t* map);
void pc_map_destroy(pc_map_t* map);

// The key a number is kept under (requests by id, dictionary codes): its
// decimal text, NUL-terminated, in out.
inline void pc_map_number_key(char (&out)[24], unsigned long long v) {
  *std::to_chars(out, out + sizeof out - 1, v).ptr = '\0';
}
