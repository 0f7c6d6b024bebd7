// Notification centre:
// - observers are called in registration order; a duplicate registration is ignored
// - an observer removed during a post is not called by it
// - a sender-limited observer sees only that sender's posts
// - removeAllObservers(target) drops every name of that target
#include <gtest/gtest.h>

#include <string>

#include "engine/NotificationCenter.h"
#include "engine/String.h"

using namespace engine;

namespace {
struct Listener : Ref {
  std::string* log;
  std::string tag;
  Listener(std::string* l, std::string t) : log(l), tag(std::move(t)) {}
  void onReceive(Ref* obj) {
    *log += tag;
    if (auto* s = dynamic_cast<String*>(obj)) *log += s->getString();
  }
};
}  // namespace

TEST(NotificationCenter, OrderDuplicatesAndSender) {
  auto* nc = NotificationCenter::getInstance();
  std::string log;
  Listener a(&log, "a"), b(&log, "b");
  String sender("!");
  nc->addObserver(&b, callfuncO(&Listener::onReceive), "n");
  nc->addObserver(&a, callfuncO(&Listener::onReceive), "n", &sender);
  nc->addObserver(&b, callfuncO(&Listener::onReceive), "n");
  nc->postNotification("n");
  EXPECT_EQ(log, "b");
  log.clear();
  nc->postNotification("n", &sender);
  EXPECT_EQ(log, "b!a!");
  EXPECT_EQ(nc->removeAllObservers(&a), 1);
  EXPECT_EQ(nc->removeAllObservers(&b), 1);
  EXPECT_EQ(nc->observerCount("n"), 0u);
}

TEST(NotificationCenter, ObserverRemovedDuringPostIsNotCalled) {
  auto* nc = NotificationCenter::getInstance();
  int first = 0, second = 0;
  int owner1, owner2;
  nc->addObserver(&owner1, [&](Ref*) {
    ++first;
    nc->removeObserver(&owner2, "m");
  }, "m");
  nc->addObserver(&owner2, [&](Ref*) { ++second; }, "m");
  nc->postNotification("m");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  nc->removeAllObservers(&owner1);
}
