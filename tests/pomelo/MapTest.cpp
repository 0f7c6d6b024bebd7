// The client's text-keyed map.
// Cases: set/get/replace hands the old value to the free callback; del returns
// the value without freeing it; keys with the same byte sum share a bucket and
// stay apart; clear and destroy free every value once; keys are copied;
// numbers are keyed by their decimal text.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "pc_map.h"

namespace {

std::map<std::string, int> g_freed;

void recordFree(pc_map_t*, const char* key, void* value) {
  g_freed[key] += 1;
  delete static_cast<int*>(value);
}

class PcMap : public ::testing::Test {
 protected:
  void SetUp() override {
    g_freed.clear();
    map = pc_map_new(10, recordFree);
    ASSERT_NE(map, nullptr);
  }
  void TearDown() override {
    if (map) pc_map_destroy(map);
  }
  int valueOf(const char* key) {
    int* v = static_cast<int*>(pc_map_get(map, key));
    return v ? *v : -1;
  }
  pc_map_t* map = nullptr;
};

TEST_F(PcMap, HasAtLeast64Buckets) { EXPECT_EQ(map->capacity, 64u); }

TEST_F(PcMap, ReplaceFreesOldValue) {
  ASSERT_EQ(pc_map_set(map, "7", new int(1)), 0);
  ASSERT_EQ(pc_map_set(map, "7", new int(2)), 0);
  EXPECT_EQ(valueOf("7"), 2);
  EXPECT_EQ(g_freed["7"], 1);
  EXPECT_EQ(map->size, 1u);
}

TEST_F(PcMap, DelReturnsValueWithoutFreeing) {
  pc_map_set(map, "k", new int(5));
  int* v = static_cast<int*>(pc_map_del(map, "k"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(*v, 5);
  delete v;
  EXPECT_TRUE(g_freed.empty());
  EXPECT_EQ(pc_map_get(map, "k"), nullptr);
  EXPECT_EQ(pc_map_del(map, "k"), nullptr);
}

TEST_F(PcMap, SameBucketKeysStayApart) {
  // "ab", "ba" and "a\x62" hash alike (byte sum); a chain must keep them apart.
  const char* keys[] = {"ab", "ba", "12", "21", "03"};
  for (int i = 0; i < 5; ++i) pc_map_set(map, keys[i], new int(i));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(valueOf(keys[i]), i) << keys[i];
  delete static_cast<int*>(pc_map_del(map, "ba"));  // middle of a chain
  EXPECT_EQ(valueOf("ab"), 0);
  EXPECT_EQ(valueOf("ba"), -1);
  delete static_cast<int*>(pc_map_del(map, "ab"));
  EXPECT_EQ(valueOf("12"), 2);
  EXPECT_EQ(valueOf("21"), 3);
}

TEST_F(PcMap, KeysAreCopied) {
  std::string key = "route";
  pc_map_set(map, key.c_str(), new int(9));
  key[0] = 'X';
  EXPECT_EQ(valueOf("route"), 9);
}

TEST_F(PcMap, ClearAndDestroyFreeEveryValueOnce) {
  for (int i = 0; i < 300; ++i) pc_map_set(map, std::to_string(i).c_str(), new int(i));
  pc_map_clear(map);
  EXPECT_EQ(g_freed.size(), 300u);
  EXPECT_EQ(map->size, 0u);
  pc_map_set(map, "again", new int(1));
  pc_map_destroy(map);
  map = nullptr;
  EXPECT_EQ(g_freed["again"], 1);
  for (const auto& [key, count] : g_freed) EXPECT_EQ(count, 1) << key;
}

}  // namespace

// Replies find their requests by this key: it must be the plain decimal text
// at every width, the largest 64-bit number included.
TEST(PcMapNumberKey, IsTheDecimalText) {
  for (unsigned long long v : {0ull, 7ull, 10ull, 4294967295ull, 18446744073709551615ull}) {
    char key[24];
    std::memset(key, 'x', sizeof key);
    pc_map_number_key(key, v);
    EXPECT_STREQ(key, std::to_string(v).c_str());
  }
}
