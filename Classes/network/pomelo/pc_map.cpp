/*
 * Keeps entries in doubly linked chains, one per bucket, with new entries put at the head. Set,
 * get and delete share one search by key text. The bucket count is fixed at creation, so chains
 * grow as the map fills. Values leave through the free callback, if there is one, except on
 * delete, which hands the value back to the caller.
 */
#include "pc_map.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kMinBuckets = 64;

// The sum of the key's bytes, so the order of characters does not count: "12" and "21" both sum to
// 99 and, with 64 buckets, share bucket 35.
size_t bucketOf(const pc_map_t* map, const char* key) {
  size_t sum = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p) sum += *p;
  return sum % map->capacity;
}

pc_map_entry_t* findEntry(pc_map_t* map, const char* key) {
  for (pc_map_entry_t* e = map->buckets[bucketOf(map, key)]; e; e = e->next) {
    if (std::strcmp(e->key, key) == 0) return e;
  }
  return nullptr;
}

void unlinkEntry(pc_map_t* map, pc_map_entry_t* e) {
  if (e->prev) {
    e->prev->next = e->next;
  } else {
    // No predecessor means the entry heads its bucket. The bucket is found from the key again, so
    // the key must not be freed before this.
    map->buckets[bucketOf(map, e->key)] = e->next;
  }
  if (e->next) e->next->prev = e->prev;
  map->size--;
}

}  // namespace

pc_map_t* pc_map_new(size_t capacity, pc_map_value_free free_value) {
  if (capacity < kMinBuckets) capacity = kMinBuckets;
  pc_map_t* map = static_cast<pc_map_t*>(std::calloc(1, sizeof(pc_map_t)));
  if (!map) return nullptr;
  map->buckets = static_cast<pc_map_entry_t**>(std::calloc(capacity, sizeof(pc_map_entry_t*)));
  if (!map->buckets) {
    std::free(map);
    return nullptr;
  }
  map->capacity = capacity;
  map->free_value = free_value;
  return map;
}

int pc_map_set(pc_map_t* map, const char* key, void* value) {
  if (!map || !key) return -1;
  if (pc_map_entry_t* e = findEntry(map, key)) {
    void* old = e->value;
    e->value = value;
    // The new value is already in place when the callback runs, and setting the same pointer again
    // must not free it.
    if (map->free_value && old != value) map->free_value(map, e->key, old);
    return 0;
  }
  pc_map_entry_t* e = static_cast<pc_map_entry_t*>(std::calloc(1, sizeof(pc_map_entry_t)));
  if (!e) return -1;
  e->key = strdup(key);
  if (!e->key) {
    std::free(e);
    return -1;
  }
  e->value = value;
  pc_map_entry_t*& head = map->buckets[bucketOf(map, key)];
  e->next = head;
  if (head) head->prev = e;
  head = e;
  map->size++;
  return 0;
}

void* pc_map_get(pc_map_t* map, const char* key) {
  if (!map || !key) return nullptr;
  pc_map_entry_t* e = findEntry(map, key);
  return e ? e->value : nullptr;
}

void* pc_map_del(pc_map_t* map, const char* key) {
  if (!map || !key) return nullptr;
  pc_map_entry_t* e = findEntry(map, key);
  if (!e) return nullptr;
  unlinkEntry(map, e);
  void* value = e->value;
  std::free(e->key);
  std::free(e);
  return value;
}

void pc_map_clear(pc_map_t* map) {
  if (!map) return;
  for (size_t i = 0; i < map->capacity; ++i) {
    // Detach the chain first: a free callback may look the map up.
    pc_map_entry_t* e = map->buckets[i];
    map->buckets[i] = nullptr;
    while (e) {
      // Read before the entry is freed below.
      pc_map_entry_t* next = e->next;
      map->size--;
      if (map->free_value) map->free_value(map, e->key, e->value);
      std::free(e->key);
      std::free(e);
      e = next;
    }
  }
}

void pc_map_destroy(pc_map_t* map) {
  if (!map) return;
  pc_map_clear(map);
  std::free(map->buckets);
  std::free(map);
}
