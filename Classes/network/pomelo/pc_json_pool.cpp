#include "pc_json_pool.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace {

// The class word: 0 for a block too large for any class (plain malloc and
// free), otherwise the class index + 1. A kept block's first word links it to
// the next one instead.
constexpr size_t kWord = sizeof(uint64_t);

// 16-byte steps up to 256 serve the nodes, keys and short texts; two larger
// classes serve the hash tables of objects with 9 to 32 members.
constexpr int kClasses = 18;
constexpr size_t kStepMax = 256;
constexpr size_t kClassBytes[kClasses] = {16,  32,  48,  64,  80,  96,  112, 128, 144,
                                          160, 176, 192, 208, 224, 240, 256, 512, 1024};

int classOf(size_t bytes) {
  if (bytes <= kStepMax) return static_cast<int>((bytes + 15) >> 4) - 1;
  if (bytes <= 512) return 16;
  if (bytes <= 1024) return 17;
  return -1;
}

// A thread keeps up to this many blocks of a class in its live list, and one
// more such batch as a spare, so a thread that alternates around the limit
// does not trade with the shelf at each call.
constexpr std::array<uint32_t, kClasses> kBatch = [] {
  std::array<uint32_t, kClasses> n{};
  for (int c = 0; c < kClasses; ++c) {
    uint32_t fit = static_cast<uint32_t>(16 * 1024 / kClassBytes[c]);
    n[c] = fit < 16 ? 16 : (fit > 256 ? 256 : fit);
  }
  return n;
}();

struct Block {
  Block* next;
};

// A batch of kept blocks.
struct List {
  Block* head;
  uint32_t count;
};

// The list a thread allocates from and releases to. It counts the blocks it
// may still take rather than those it holds, so that one test finds both a
// full list and a thread that is not enrolled (zero for both).
struct LiveList {
  Block* head;
  uint32_t room;
};

// Batches between threads, per class. Beyond kShelfBatches the blocks go back
// to the C library. Plain arrays and a mutex: nothing here is destroyed at
// exit, when threads may still release trees.
constexpr int kShelfBatches = 16;

struct Shelf {
  std::mutex lock;
  List batches[kShelfBatches];
  int count;
};

Shelf g_shelves[kClasses];

void freeList(Block* b) {
  while (b) {
    Block* next = b->next;
    std::free(b);
    b = next;
  }
}

void shelve(int c, List batch) {
  if (!batch.head) return;
  Shelf& s = g_shelves[c];
  {
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.count < kShelfBatches) {
      s.batches[s.count++] = batch;
      return;
    }
  }
  freeList(batch.head);
}

bool unshelve(int c, List* out) {
  Shelf& s = g_shelves[c];
  std::lock_guard<std::mutex> hold(s.lock);
  if (s.count == 0) return false;
  *out = s.batches[--s.count];
  return true;
}

// Trivial, so reaching it costs no guard; zero until the thread's first use.
enum ThreadState : uint8_t { kFresh, kEnrolled, kRetired };

struct ThreadCache {
  LiveList live[kClasses];
  List spare[kClasses];
  ThreadState state;  // kEnrolled: the reaper below will flush it; kRetired: flushed, bypassed
};

thread_local ThreadCache t_cache;

List asBatch(int c, LiveList l) { return List{l.head, kBatch[c] - l.room}; }
LiveList asLive(int c, List l) { return LiveList{l.head, kBatch[c] - l.count}; }

// Moves every kept block to the shelf. A thread that goes on keeps room in its
// empty lists; one that ends gets none, so both fast paths step aside.
void flush(ThreadCache& t, bool goingOn) {
  for (int c = 0; c < kClasses; ++c) {
    shelve(c, asBatch(c, t.live[c]));
    shelve(c, t.spare[c]);
    t.live[c] = LiveList{nullptr, goingOn ? kBatch[c] : 0};
    t.spare[c] = List{nullptr, 0};
  }
}

struct Reaper {
  ~Reaper() {
    flush(t_cache, false);
    t_cache.state = kRetired;
  }
};

void enroll(ThreadCache& t) {
  thread_local Reaper reaper;
  (void)reaper;
  t.state = kEnrolled;
  for (int c = 0; c < kClasses; ++c) t.live[c].room = kBatch[c];
}

void* stamp(Block* b, int c) {
  uint64_t* w = reinterpret_cast<uint64_t*>(b);
  *w = static_cast<uint64_t>(c) + 1;
  return w + 1;
}

[[gnu::noinline]] void* allocateSlow(size_t size) {
  if (size > SIZE_MAX - kWord) return nullptr;
  int c = classOf(size + kWord);
  if (c < 0) {
    uint64_t* w = static_cast<uint64_t*>(std::malloc(size + kWord));
    if (!w) return nullptr;
    *w = 0;
    return w + 1;
  }
  ThreadCache& t = t_cache;
  if (t.state != kRetired) {
    if (t.state == kFresh) enroll(t);
    // The two large classes come here whether or not their list holds blocks.
    LiveList& live = t.live[c];
    if (!live.head && t.spare[c].head) {
      live = asLive(c, t.spare[c]);
      t.spare[c] = List{nullptr, 0};
    } else if (!live.head) {
      List batch;
      if (unshelve(c, &batch)) live = asLive(c, batch);
    }
    if (Block* b = live.head) {
      live.head = b->next;
      ++live.room;
      return stamp(b, c);
    }
  }
  Block* b = static_cast<Block*>(std::malloc(kClassBytes[c]));
  return b ? stamp(b, c) : nullptr;
}

[[gnu::noinline]] void releaseSlow(void* ptr) {
  if (!ptr) return;
  uint64_t* w = static_cast<uint64_t*>(ptr) - 1;
  uint64_t word = *w;
  if (word == 0 || word > kClasses) {
    std::free(w);
    return;
  }
  ThreadCache& t = t_cache;
  if (t.state == kRetired) {
    std::free(w);
    return;
  }
  if (t.state == kFresh) enroll(t);
  int c = static_cast<int>(word - 1);
  LiveList& live = t.live[c];
  if (live.room == 0) {
    shelve(c, t.spare[c]);
    t.spare[c] = asBatch(c, live);
    live = LiveList{nullptr, kBatch[c]};
  }
  Block* b = reinterpret_cast<Block*>(w);
  b->next = live.head;
  live.head = b;
  --live.room;
}

}  // namespace

// The common paths touch only the thread's list of the class and use no
// register a call must keep, so they need no stack frame; anything else goes
// on untouched to the slow ones.
void* pc_json_pool_malloc(size_t size) {
  if (__builtin_expect(size <= kStepMax - kWord, 1)) {
    size_t word = (size + kWord + 15) >> 4;
    LiveList& live = t_cache.live[word - 1];
    Block* b = live.head;
    if (__builtin_expect(b != nullptr, 1)) {
      live.head = b->next;
      ++live.room;
      uint64_t* w = reinterpret_cast<uint64_t*>(b);
      *w = word;
      return w + 1;
    }
  }
  return allocateSlow(size);
}

void pc_json_pool_free(void* ptr) {
  if (__builtin_expect(ptr != nullptr, 1)) {
    uint64_t* w = static_cast<uint64_t*>(ptr) - 1;
    uint64_t c = *w - 1;
    if (__builtin_expect(c < kClasses, 1)) {
      LiveList& live = t_cache.live[c];
      if (__builtin_expect(live.room != 0, 1)) {
        Block* b = reinterpret_cast<Block*>(w);
        b->next = live.head;
        live.head = b;
        --live.room;
        return;
      }
    }
  }
  releaseSlow(ptr);
}

void pc_json_pool_flush_thread() {
  ThreadCache& t = t_cache;
  if (t.state == kEnrolled) flush(t, true);
}
