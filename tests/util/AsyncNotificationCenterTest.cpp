// Cross-thread notifications:
// - posts from several threads arrive on the main thread in the next frame,
//   each thread's in its posting order, none before the frame
// - a post made during a delivery waits for the next frame, behind earlier ones
// - a stopped queue keeps its posts until start
// - a plain post never carries the caller's object; a handed-over object is
//   delivered and then released on the main thread
// - a null name is ignored (a handed-over object is still released)
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/util/AsyncNotificationCenter.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"

using engine::Ref;

namespace {

// Counts its destructions, so a test sees when the queue lets go.
struct Tracked : engine::Integer {
  explicit Tracked(long long v, std::atomic<int>* gone) : engine::Integer(v), m_gone(gone) {}
  ~Tracked() override { ++*m_gone; }
  std::atomic<int>* m_gone;
};

struct AsyncNotificationTest : ::testing::Test {
  AsyncNotificationCenter* center = AsyncNotificationCenter::getInstance();
  engine::NotificationCenter* nc = engine::NotificationCenter::getInstance();
  std::thread::id mainThread = std::this_thread::get_id();
  // (name, value of the object or -1), in delivery order; main thread only.
  std::vector<std::pair<std::string, long long>> got;
  bool offMainThread = false;

  void SetUp() override {
    center->start();
    frame();  // anything left by another test
    got.clear();
  }
  void TearDown() override {
    nc->removeAllObservers(this);
    center->start();
    frame();
  }
  void observe(const std::string& name) {
    nc->addObserver(this, [this, name](Ref* object) {
      if (std::this_thread::get_id() != mainThread) offMainThread = true;
      auto* i = dynamic_cast<engine::Integer*>(object);
      got.emplace_back(name, i ? i->getValue() : -1);
    }, name);
  }
  void frame() { engine::Director::getInstance()->mainLoop(1.0f / 30); }
};

}  // namespace

TEST_F(AsyncNotificationTest, SeveralThreadsDeliveredNextFrameInOrder) {
  constexpr int kThreads = 4;
  constexpr int kPosts = 100;
  for (int t = 0; t < kThreads; ++t) observe("async_t" + std::to_string(t));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      const std::string name = "async_t" + std::to_string(t);
      for (int i = 0; i < kPosts; ++i) center->postNotificationHandingOver(name.c_str(), new engine::Integer(i));
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_TRUE(got.empty()) << "nothing is delivered outside a frame";
  EXPECT_EQ(center->pendingCount(), static_cast<size_t>(kThreads * kPosts));

  frame();
  ASSERT_EQ(got.size(), static_cast<size_t>(kThreads * kPosts));
  EXPECT_FALSE(offMainThread);
  std::vector<long long> next(kThreads, 0);
  for (auto& [name, value] : got) {
    int t = name.back() - '0';
    EXPECT_EQ(value, next[t]) << name;
    next[t] = value + 1;
  }
  EXPECT_EQ(center->pendingCount(), 0u);
}

TEST_F(AsyncNotificationTest, PostDuringDeliveryWaitsForNextFrame) {
  observe("first");
  observe("second_a");
  observe("second_b");
  // The first delivery makes a worker post two more while the frame delivers.
  nc->addObserver(this + 1, [this](Ref*) {
    std::thread worker([this] {
      center->postNotification("second_a");
      center->postNotification("second_b");
    });
    worker.join();
  }, "first");
  std::thread([this] { center->postNotification("first"); }).join();

  frame();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, "first");
  frame();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1].first, "second_a");
  EXPECT_EQ(got[2].first, "second_b");
  nc->removeAllObservers(this + 1);
}

TEST_F(AsyncNotificationTest, StoppedQueueKeepsPostsUntilStart) {
  observe("held");
  center->stop();
  EXPECT_FALSE(center->isStarted());
  std::thread([this] { center->postNotification("held"); }).join();
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_TRUE(got.empty());
  center->start();
  EXPECT_TRUE(center->isStarted());
  frame();
  ASSERT_EQ(got.size(), 1u);
}

TEST_F(AsyncNotificationTest, PlainPostNeverCarriesTheCallersObject) {
  observe("plain");
  std::atomic<int> gone{0};
  auto* mine = new Tracked(5, &gone);
  center->postNotification("plain", mine);
  mine->release();  // the caller drops its object before the frame
  EXPECT_EQ(gone.load(), 1);
  frame();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].second, -1) << "delivered without the object";
}

TEST_F(AsyncNotificationTest, HandedOverObjectIsDeliveredThenReleased) {
  std::atomic<int> gone{0};
  Ref* kept = nullptr;
  nc->addObserver(this, [&](Ref* object) {
    got.emplace_back("handed", dynamic_cast<engine::Integer*>(object)->getValue());
    if (got.size() == 2) {
      kept = object;
      kept->retain();  // an observer may keep it beyond the delivery
    }
  }, "handed");
  std::thread([&] {
    center->postNotificationHandingOver("handed", new Tracked(1, &gone));
    center->postNotificationHandingOver("handed", new Tracked(2, &gone));
  }).join();
  EXPECT_EQ(gone.load(), 0);
  frame();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].second, 1);
  EXPECT_EQ(got[1].second, 2);
  EXPECT_EQ(gone.load(), 1) << "the unkept one is released after delivery";
  kept->release();
  EXPECT_EQ(gone.load(), 2);
}

TEST_F(AsyncNotificationTest, NullNameIsIgnored) {
  observe("");
  std::atomic<int> gone{0};
  center->postNotification(nullptr);
  center->postNotificationHandingOver(nullptr, new Tracked(9, &gone));
  frame();
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(gone.load(), 1) << "the handed-over object is not leaked";
}
