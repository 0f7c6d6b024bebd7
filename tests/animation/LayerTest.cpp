// Layers and animations as built: the per-frame index (keys at 3, 5, 9),
// content runs, unsorted and repeated times, a huge time bounded, content
// replaced and replaced again, layer insert and replace by name, the value
// stacks growing past their capacity and empty stacks.
#include <gtest/gtest.h>

#include "animation/ZRAffineTransformStack.h"
#include "animation/ZRAnimation.h"
#include "animation/ZRColorStack.h"
#include "animation/ZRContentKeyframe.h"
#include "animation/ZRImageKeyframe.h"
#include "animation/ZRKeyframe.h"
#include "animation/ZRLayer.h"
#include "animation/ZRStack.h"
#include "engine/Array.h"
#include "engine/String.h"

using namespace zr::animation;

namespace {

// Appends a key to the layer and hands back a borrowed pointer: after the release the layer's key
// array holds the key, so the result is good only while the layer keeps it. Null content leaves
// the content unset, which is not the same as an empty name.
ZRKeyframe* add(ZRLayer* l, int time, ZRContentType type = kContentImage, const char* content = "a") {
  auto* k = new ZRKeyframe;
  k->setTime(time);
  k->setContentType(type);
  if (content) k->setContent(engine::String::create(content));
  // The count is read before the key is added, so the first key gets index 0 and each key's index
  // equals its place in the array.
  k->setArrayIndex(static_cast<unsigned>(l->getKeys()->count()));
  l->getKeys()->addObject(k);
  k->release();
  return k;
}

TEST(LayerIndex, KeysAtThreeFiveNine) {
  ZRLayer* l = ZRLayer::create("l");
  ZRKeyframe* a = add(l, 3);
  ZRKeyframe* b = add(l, 5);
  ZRKeyframe* c = add(l, 9);
  l->build();
  // The index begins at the first key's time, so frames 0 to 2 have no key. The duration is the
  // last key's time plus one: 9 + 1 = 10.
  EXPECT_EQ(l->getIndexOffset(), 3);
  EXPECT_EQ(l->getDuration(), 10);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(l->getKeyframeAt(f), nullptr) << f;
  EXPECT_EQ(l->getKeyframeAt(3), a);
  EXPECT_EQ(l->getKeyframeAt(4), a);
  for (int f = 5; f <= 8; ++f) EXPECT_EQ(l->getKeyframeAt(f), b) << f;
  EXPECT_EQ(l->getKeyframeAt(9), c);
  // Past the last key there is no end: frame 5000 still gives the key at 9.
  EXPECT_EQ(l->getKeyframeAt(5000), c);
  EXPECT_EQ(ZRLayer::create("empty")->getKeyframeAt(0), nullptr);
}

TEST(LayerIndex, UnsortedRepeatedAndHugeTimesStayInBounds) {
  ZRLayer* l = ZRLayer::create("l");
  add(l, 4);
  add(l, 4);
  add(l, 2);
  ZRKeyframe* last = add(l, 6);
  l->build();
  // Keys out of order have no promised answer here; the loop only proves that lookups before,
  // inside and after the index return.
  for (int f = -5; f < 20; ++f) l->getKeyframeAt(f);
  EXPECT_EQ(l->getKeyframeAt(100), last);

  ZRLayer* huge = ZRLayer::create("h");
  add(huge, 0);
  add(huge, 2000000000);
  huge->build();
  EXPECT_LE(huge->getIndexer()->count(), static_cast<size_t>(ZRLayer::kMaxIndexedFrames));
  // This frame lies before the second key yet far beyond the capped index, so the lookup has to
  // fall back to some key instead of reading past the index.
  EXPECT_NE(huge->getKeyframeAt(1999999999), nullptr);
}

TEST(ContentKeys, RunsStartWhereTheContentChanges) {
  ZRLayer* l = ZRLayer::create("l");
  add(l, 0, kContentImage, "A");
  add(l, 1, kContentImage, "A");
  add(l, 2, kContentImage, "B");
  add(l, 3, kContentNone, nullptr);
  add(l, 4, kContentImage, "B");
  add(l, 5, kContentImage, nullptr);  // same type, no name: continues the run
  l->build();
  engine::Array* ck = l->getContentKeys();
  ASSERT_EQ(ck->count(), 4u);
  // A at 0 and 1 is one run, B starts at 2, the empty key at 3 breaks it, and the same B at 4
  // therefore starts a run of its own.
  int times[] = {0, 2, 3, 4};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(static_cast<ZRContentKeyframe*>(ck->objectAtIndex(i))->getTime(), times[i]);
  EXPECT_EQ(l->getContentKeyframeAt(1), ck->objectAtIndex(0));
  EXPECT_EQ(l->getContentKeyframeAt(5), ck->objectAtIndex(3));
  l->build();  // again: nothing changes
  EXPECT_EQ(ck->count(), 4u);
}

TEST(ContentKeys, ReplacedKeysKeepNameTimeAndCanBeReplacedAgain) {
  ZRAnimation* a = ZRAnimation::create(10);
  ZRLayer* l = ZRLayer::create("body");
  add(l, 0, kContentImage, "card_body_hd.png");
  add(l, 5, kContentImage, "other.png");
  a->getLayers()->addObject(l);
  l->build();
  ZRImageKeyframe* t1 = ZRImageKeyframe::create();
  a->replaceContent(engine::String::create("card_body_hd.png"), "body", t1);
  auto* first = static_cast<ZRContentKeyframe*>(l->getContentKeys()->objectAtIndex(0));
  // The layer does not take the passed key itself. Its entry keeps the old content name, which is
  // what lets the second replacement find it by the same name.
  EXPECT_NE(first, t1);
  EXPECT_EQ(first->getContentName()->getString(), "card_body_hd.png");
  a->replaceContent(engine::String::create("card_body_hd.png"), nullptr, ZRImageKeyframe::create());
  EXPECT_NE(l->getContentKeys()->objectAtIndex(0), first);
  EXPECT_EQ(static_cast<ZRContentKeyframe*>(l->getContentKeys()->objectAtIndex(1))->getTime(), 5);
  a->replaceContent(engine::String::create("card_body_hd.png"), "absent", ZRImageKeyframe::create());
}

TEST(Layers, InsertAndReplaceByName) {
  ZRAnimation* a = ZRAnimation::create(10);
  a->getLayers()->addObject(ZRLayer::create("bottom"));
  a->getLayers()->addObject(ZRLayer::create("top"));
  EXPECT_FALSE(a->insertLayer(ZRLayer::create("x"), "absent"));
  EXPECT_FALSE(a->insertLayer(nullptr, "top"));
  EXPECT_EQ(a->getLayers()->count(), 2u);
  EXPECT_TRUE(a->insertLayer(ZRLayer::create("mid"), "top"));
  // The new layer goes in at the index of the named one, pushing "top" from 1 to 2.
  EXPECT_EQ(a->findLayerByName("mid"), 1u);
  // The search returns an index, and the layer count (3 here) stands for not found.
  EXPECT_EQ(a->findLayerByName(nullptr), 3u);
  EXPECT_TRUE(a->replaceLayer("bottom", ZRLayer::create("floor")));
  EXPECT_EQ(a->getLayerByName("bottom"), nullptr);
  EXPECT_FALSE(a->replaceLayer("absent", ZRLayer::create("y")));
  ZRAnimation* copy = a->clone();
  EXPECT_EQ(copy->getLayers()->count(), 3u);
  EXPECT_NE(copy->getLayerByName("mid"), a->getLayerByName("mid"));
}

TEST(Stacks, GrowPastCapacityInOrderAndEmptyGivesNull) {
  auto* s = new ZRAffineTransformStack(100);
  for (int i = 0; i < 250; ++i) {
    engine::AffineTransform t;
    t.tx = static_cast<float>(i);
    s->push(t);
  }
  EXPECT_EQ(s->getCount(), 250u);
  // Doubling from 100 passes 200 and reaches 400, the first size that holds 250.
  EXPECT_EQ(s->getCapacity(), 400u);
  for (int i = 249; i >= 0; --i) EXPECT_EQ(s->pop()->tx, static_cast<float>(i));
  EXPECT_EQ(s->pop(), nullptr);
  EXPECT_EQ(s->peek(), nullptr);
  s->release();
  // A capacity of zero must still take pushes, though doubling zero alone would never make room.
  auto* c = new ZRColorStack(0);
  c->push(engine::Color4F(1, 0, 0, 1));
  c->push(engine::Color4F(0, 1, 0, 1));
  EXPECT_EQ(c->peek()->g, 1);
  c->release();
  auto* o = new ZRStack;
  EXPECT_EQ(o->pop(), nullptr);
  o->push(ZRLayer::create("x"));
  EXPECT_EQ(o->getCount(), 1u);
  o->release();
}

}  // namespace
