#include "pc_json.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<pc_json_malloc_fn> g_malloc{std::malloc};
std::atomic<pc_json_free_fn> g_free{std::free};

}  // namespace

void pc_json_set_alloc_funcs(pc_json_malloc_fn malloc_fn, pc_json_free_fn free_fn) {
  if (!malloc_fn || !free_fn) {
    malloc_fn = std::malloc;
    free_fn = std::free;
  }
  g_malloc.store(malloc_fn);
  g_free.store(free_fn);
  json_set_alloc_funcs(malloc_fn, free_fn);
}

void* pc_jsonp_malloc(size_t size) { return g_malloc.load()(size); }

void pc_jsonp_free(void* ptr) {
  if (ptr) g_free.load()(ptr);
}

pc_buf_t pc__json_encode(const json_t* msg) {
  if (!msg) return pc_buf_fail();
  char* text = json_dumps(msg, JSON_COMPACT | JSON_ENCODE_ANY);
  if (!text) return pc_buf_fail();
  return pc_buf_t{text, static_cast<ssize_t>(std::strlen(text))};
}

json_t* pc__json_decode(const char* data, size_t offset, size_t length) {
  if (!data) return nullptr;
  json_error_t error;
  return json_loadb(data + offset, length, JSON_DECODE_ANY, &error);
}
