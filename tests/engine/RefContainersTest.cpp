// Reference counting, the per-frame pool, and the containers:
// - an autoreleased object lives until the frame ends, a retained one survives it
// - arrays and dictionaries retain what they hold and release it on removal
// - dictionaries keep insertion order, refuse the other key kind, replace in place
// - valueForKey of a missing key or a non-text value is an empty text, never null
// - text readings follow atoi/strtod, held to the range of the type read
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/String.h"

using namespace engine;

namespace {
struct Tracked : Ref {
  explicit Tracked(int* deaths) : deaths(deaths) {}
  ~Tracked() override { ++*deaths; }
  int* deaths;
};
}  // namespace

TEST(RefPool, AutoreleasedObjectLivesUntilFrameEnd) {
  int deaths = 0;
  auto* kept = new Tracked(&deaths);
  kept->autorelease();
  kept->retain();
  auto* dropped = new Tracked(&deaths);
  dropped->autorelease();
  EXPECT_EQ(deaths, 0);
  Director::getInstance()->mainLoop(1.0f / 30);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  kept->release();
  EXPECT_EQ(deaths, 2);
}

TEST(Containers, ArrayRetainsAndReleases) {
  int deaths = 0;
  auto* a = new Array;
  auto* t = new Tracked(&deaths);
  a->addObject(t);
  a->insertObject(t, 0);
  t->release();
  EXPECT_EQ(a->count(), 2u);
  EXPECT_EQ(a->indexOfObject(t), 0u);
  EXPECT_EQ(a->objectAtIndex(5), nullptr);
  a->removeObjectAtIndex(0);
  EXPECT_EQ(deaths, 0);
  a->removeObject(t);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(a->indexOfObject(t), Array::npos);
  a->release();
}

TEST(Containers, DictionaryKeepsOrderAndReplacesInPlace) {
  int deaths = 0;
  auto* d = new Dictionary;
  d->setObject(String::create("1"), "b");
  d->setObject(String::create("2"), "a");
  auto* t = new Tracked(&deaths);
  d->setObject(t, "b");
  t->release();
  ASSERT_EQ(d->count(), 2u);
  EXPECT_EQ(d->elements()[0].strKey, "b");
  EXPECT_EQ(d->elements()[0].object, t);
  EXPECT_EQ(d->elements()[1].strKey, "a");
  // the other key kind is refused
  d->setObject(String::create("x"), intptr_t(7));
  EXPECT_EQ(d->count(), 2u);
  EXPECT_EQ(d->objectForKey(intptr_t(7)), nullptr);
  d->removeObjectForKey("b");
  EXPECT_EQ(deaths, 1);
  EXPECT_STREQ(d->valueForKey("a")->getCString(), "2");
  d->release();
}

// The text index grows as keys come; every key stays findable by view through
// growth, replacement and removal, and keys that share a prefix stay apart.
TEST(Containers, DictionaryFindsEveryTextKeyThroughGrowthAndRemoval) {
  auto* d = new Dictionary;
  auto keyOf = [](int i) { return i == 0 ? std::string() : "k" + std::to_string(i); };
  for (int i = 0; i < 300; ++i) d->setObject(Integer::create(i), keyOf(i));
  d->setObject(Integer::create(1000), "k7");
  for (int i = 0; i < 300; i += 3) d->removeObjectForKey(keyOf(i));
  ASSERT_EQ(d->count(), 200u);
  for (int i = 0; i < 300; ++i) {
    const std::string key = keyOf(i);
    auto* value = dynamic_cast<Integer*>(d->objectForKey(std::string_view(key)));
    if (i % 3 == 0) {
      EXPECT_EQ(value, nullptr) << key;
    } else {
      ASSERT_NE(value, nullptr) << key;
      EXPECT_EQ(value->getValue(), i == 7 ? 1000 : i) << key;
    }
  }
  // A view into a longer text matches only its own characters.
  const std::string longer = "k31x";
  EXPECT_NE(d->objectForKey(std::string_view(longer).substr(0, 3)), nullptr);  // "k31"
  EXPECT_EQ(d->objectForKey(std::string_view(longer).substr(0, 2)), nullptr);  // "k3", removed
  EXPECT_EQ(d->objectForKey("k300"), nullptr);
  // Elements keep their insertion order after the removals.
  EXPECT_EQ(d->elements()[0].strKey, "k1");
  EXPECT_EQ(d->elements()[1].strKey, "k2");
  EXPECT_EQ(d->elements()[2].strKey, "k4");
  d->removeAllObjects();
  EXPECT_EQ(d->objectForKey("k1"), nullptr);
  d->setObject(Integer::create(5), "k1");
  EXPECT_NE(d->objectForKey("k1"), nullptr);
  d->release();
}

TEST(Containers, ValueForKeyFallsBackToEmptyText) {
  Dictionary* d = Dictionary::create();
  d->setObject(Integer::create(5), "n");
  ASSERT_NE(d->valueForKey("missing"), nullptr);
  EXPECT_STREQ(d->valueForKey("missing")->getCString(), "");
  EXPECT_STREQ(d->valueForKey("n")->getCString(), "");
  EXPECT_EQ(d->valueForKey(intptr_t(1))->length(), 0u);
  Director::getInstance()->mainLoop(0);
}

TEST(Containers, IntegerKeysAndAllKeys) {
  Dictionary* d = Dictionary::create();
  d->setObject(String::create("a"), intptr_t(3));
  d->setObject(String::create("b"), intptr_t(-1));
  Array* keys = d->allKeys();
  ASSERT_EQ(keys->count(), 2u);
  EXPECT_EQ(static_cast<Integer*>(keys->objectAtIndex(0))->getValue(), 3);
  EXPECT_EQ(static_cast<Integer*>(keys->objectAtIndex(1))->getValue(), -1);
  EXPECT_STREQ(d->valueForKey(intptr_t(-1))->getCString(), "b");
  Director::getInstance()->mainLoop(0);
}

TEST(Containers, TextReadings) {
  struct Case {
    const char* text;
    int i;
    double d;
    bool b;
  } cases[] = {
      {"42", 42, 42, true},      {"-7x", -7, -7, true}, {"0.5", 0, 0.5, true}, {"", 0, 0, false},
      {"0", 0, 0, false},        {"false", 0, 0, false}, {"abc", 0, 0, true},  {"  12", 12, 12, true},
      {"9007199254740993", INT_MAX, 9007199254740993.0, true}, {"-99999999999", INT_MIN, -99999999999.0, true},
  };
  for (const Case& c : cases) {
    String s(c.text);
    EXPECT_EQ(s.intValue(), c.i) << c.text;
    EXPECT_DOUBLE_EQ(s.doubleValue(), c.d) << c.text;
    EXPECT_EQ(s.boolValue(), c.b) << c.text;
  }
  EXPECT_EQ(String("9007199254740993").int64Value(), 9007199254740993LL);
  EXPECT_EQ(String("1e300").floatValue(), HUGE_VALF) << "out of the float's range";
  EXPECT_FLOAT_EQ(String("0.25").floatValue(), 0.25f);
}
