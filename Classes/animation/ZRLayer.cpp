/*
 * Turns a layer's list of keyframes into two lookups and answers which key holds at a frame.
 * build() first fills an index with one entry per frame, then groups neighbouring keys of the same
 * content into content keys. getKeyframeAt reads the index directly, while getContentKeyframeAt
 * searches the runs by time. Keys have to be in the list before build(), which does nothing once
 * content keys exist.
 */
#include "animation/ZRLayer.h"

#include <algorithm>

#include "animation/ZRAnimRenderVisitor.h"
#include "animation/ZRAnimaKeyframe.h"
#include "animation/ZRImageKeyframe.h"
#include "animation/ZRKeyframe.h"
#include "animation/ZRNullKeyframe.h"
#include "engine/Array.h"
#include "engine/String.h"

namespace zr::animation {

namespace {

// Compares characters, not pointers. Two null texts do not count as the same.
bool sameText(const engine::String* a, const engine::String* b) {
  return a && b && a->getString() == b->getString();
}

}  // namespace

ZRLayer* ZRLayer::create(const std::string& name) {
  auto* l = new ZRLayer(name);
  l->autorelease();
  return l;
}

ZRLayer::ZRLayer(const std::string& name)
    : m_name(name), m_keys(new engine::Array), m_contentKeys(new engine::Array), m_indexer(new engine::Array) {}

ZRLayer::~ZRLayer() {
  // Comes before the releases, so the layer handed to the render visitor still has its arrays.
  ZRAnimRenderVisitor::clearCacheDataForDestroyed(this);
  m_keys->release();
  m_contentKeys->release();
  m_indexer->release();
}

ZRLayer* ZRLayer::clone() const {
  ZRLayer* l = create(m_name);
  // The copied duration does no harm beside the still empty index, because getKeyframeAt tests the
  // index count first.
  l->m_duration = m_duration;
  l->m_indexOffset = m_indexOffset;
  for (engine::Ref* k : *m_keys) l->m_keys->addObject(static_cast<ZRKeyframe*>(k)->clone());
  return l;
}

void ZRLayer::build() {
  // Rebuilding would throw away the content keys that replaceContent put in. A layer without keys
  // passes this test on every call and simply resets again.
  if (m_contentKeys->count() != 0) return;
  indexGeneralKeys();
  buildContentKeys();
}

// Unsorted or repeated key times index nothing for the frames they skip
// back over, so the index stays one entry per frame from the first key.
void ZRLayer::indexGeneralKeys() {
  m_indexer->removeAllObjects();
  size_t n = m_keys->count();
  if (n == 0) {
    m_indexOffset = 0;
    m_duration = 0;
    return;
  }
  auto key = [&](size_t i) { return static_cast<ZRKeyframe*>(m_keys->objectAtIndex(i)); };
  m_indexOffset = key(0)->getTime();
  // A key fills the frames up to the next key's time. Keys at 5, 8 and 10 give offset 5, three
  // entries for the first key, two for the second and one for the last: six entries, and a
  // duration of 11, one past the last key's frame.
  for (size_t j = 1; j < n; ++j) {
    // Widened first, since the difference of two int times may not fit an int.
    long long wanted = static_cast<long long>(key(j)->getTime()) - m_indexOffset;
    // One less than the limit leaves room for the last key's own entry.
    wanted = std::min<long long>(wanted, kMaxIndexedFrames - 1);
    while (static_cast<long long>(m_indexer->count()) < wanted) m_indexer->addObject(key(j - 1));
  }
  m_indexer->addObject(key(n - 1));
  m_duration = static_cast<int>(m_indexer->count()) + m_indexOffset;
}

void ZRLayer::buildContentKeys() {
  m_contentKeys->removeAllObjects();
  ZRKeyframe* previous = nullptr;
  for (engine::Ref* r : *m_keys) {
    auto* k = static_cast<ZRKeyframe*>(r);
    // The comparison is with the key just before, not with the start of the run. For one type, the
    // texts A, null, A give two runs: the null continues the first, but the A after it starts
    // another.
    bool starts = !previous || k->getContentType() != previous->getContentType() ||
                  (k->getContent() && !sameText(k->getContent(), previous->getContent()));
    previous = k;
    if (!starts) continue;
    ZRContentKeyframe* ck;
    if (k->getContentType() == kContentImage) {
      ck = ZRImageKeyframe::create();
    } else if (k->getContentType() == kContentAnima) {
      ZRAnimaKeyframe* a = ZRAnimaKeyframe::create();
      a->setIsTimeInherited(k->getIsTimeInherited());
      ck = a;
    } else {
      // A type other than image or nested animation ends up here as an empty run.
      ck = ZRNullKeyframe::create();
    }
    ck->setTime(k->getTime());
    ck->setContentName(k->getContent());
    m_contentKeys->addObject(ck);
  }
}

ZRKeyframe* ZRLayer::getKeyframeAt(int frame) const {
  if (m_indexer->count() == 0 || frame < m_indexOffset) return nullptr;
  // Past the end, the last key holds. With offset 5 and duration 11, frame 20 becomes 10 and reads
  // entry 5.
  long long i = std::min<long long>(frame, static_cast<long long>(m_duration) - 1) - m_indexOffset;
  return static_cast<ZRKeyframe*>(m_indexer->objectAtIndex(static_cast<size_t>(i)));
}

ZRContentKeyframe* ZRLayer::getContentKeyframeAt(int frame) const {
  const auto& items = m_contentKeys->items();
  // Searching from the back finds the latest run already started. With runs at 0, 10 and 20, frame
  // 15 gives the one at 10.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* ck = static_cast<ZRContentKeyframe*>(*it);
    if (ck->getTime() <= frame) return ck;
  }
  return nullptr;
}

void ZRLayer::replaceContent(engine::String* contentName, ZRContentKeyframe* templateKey) {
  if (!contentName || !templateKey) return;
  for (size_t i = 0; i < m_contentKeys->count(); ++i) {
    auto* old = static_cast<ZRContentKeyframe*>(m_contentKeys->objectAtIndex(i));
    if (!sameText(old->getContentName(), contentName)) continue;
    // A clone for each matching run, as runs differ in time and flag. Keeping the old name lets a
    // later call with that name find the run again.
    ZRContentKeyframe* fresh = templateKey->clone();
    fresh->setContentName(old->getContentName());
    fresh->setTime(old->getTime());
    fresh->setFirstVisitFlag(old->getFirstVisitFlag());
    m_contentKeys->replaceObjectAtIndex(i, fresh);
  }
}

}  // namespace zr::animation
