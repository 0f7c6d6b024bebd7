// The JSON trees' block pool: every size around the class edges gets its
// own whole block, also when blocks come back for reuse; blocks made on one
// thread and released on another are never handed out twice.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "pc_json_pool.h"

namespace {

void fill(void* p, size_t n, unsigned seed) {
  unsigned char* b = static_cast<unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(seed + i * 7);
}

bool intact(const void* p, size_t n, unsigned seed) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) {
    if (b[i] != static_cast<unsigned char>(seed + i * 7)) return false;
  }
  return true;
}

TEST(JsonPool, EverySizeAroundTheClassEdgesKeepsItsBytes) {
  std::vector<size_t> sizes = {0, 1, 7, 8, 9, 23, 24, 25, 120, 248, 249, 250, 503, 504, 505, 1015, 1016, 1017, 5000};
  for (int round = 0; round < 3; ++round) {  // later rounds reuse the blocks released before
    std::vector<void*> blocks;
    for (int copy = 0; copy < 40; ++copy) {
      for (size_t i = 0; i < sizes.size(); ++i) {
        void* p = pc_json_pool_malloc(sizes[i]);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << sizes[i];
        fill(p, sizes[i], static_cast<unsigned>(blocks.size()));
        blocks.push_back(p);
      }
    }
    for (size_t k = 0; k < blocks.size(); ++k) {
      ASSERT_TRUE(intact(blocks[k], sizes[k % sizes.size()], static_cast<unsigned>(k))) << sizes[k % sizes.size()];
    }
    for (void* p : blocks) pc_json_pool_free(p);
  }
  pc_json_pool_free(nullptr);
}

// One thread makes, another checks and releases, far beyond a thread's batch,
// then both end and their kept blocks serve a third.
TEST(JsonPool, BlocksTradedBetweenThreadsAreNeverSharedOrLost) {
  struct Item {
    void* p;
    size_t n;
    unsigned seed;
  };
  std::mutex lock;
  std::condition_variable ready;
  std::deque<Item> queue;
  bool done = false;
  constexpr unsigned kBlocks = 40000;
  const size_t kSizes[] = {16, 40, 56, 72, 100, 200, 400, 900};

  std::thread maker([&] {
    for (unsigned i = 0; i < kBlocks; ++i) {
      size_t n = kSizes[i % 8];
      void* p = pc_json_pool_malloc(n);
      ASSERT_NE(p, nullptr);
      fill(p, n, i);
      std::lock_guard<std::mutex> hold(lock);
      queue.push_back(Item{p, n, i});
      ready.notify_one();
    }
    std::lock_guard<std::mutex> hold(lock);
    done = true;
    ready.notify_one();
  });
  unsigned broken = 0;
  std::thread releaser([&] {
    for (;;) {
      std::unique_lock<std::mutex> hold(lock);
      ready.wait(hold, [&] { return done || !queue.empty(); });
      if (queue.empty()) return;
      Item item = queue.front();
      queue.pop_front();
      hold.unlock();
      if (!intact(item.p, item.n, item.seed)) ++broken;
      pc_json_pool_free(item.p);
    }
  });
  maker.join();
  releaser.join();
  EXPECT_EQ(broken, 0u);

  std::thread reuser([&] {
    std::vector<void*> all;
    for (unsigned i = 0; i < 5000; ++i) {
      all.push_back(pc_json_pool_malloc(kSizes[i % 8]));
      fill(all.back(), kSizes[i % 8], i);
    }
    for (unsigned i = 0; i < all.size(); ++i) {
      EXPECT_TRUE(intact(all[i], kSizes[i % 8], i));
      pc_json_pool_free(all[i]);
    }
  });
  reuser.join();
}

}  // namespace
