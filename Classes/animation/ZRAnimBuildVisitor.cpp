/*
 * Prepares animations for rendering by walking from animation to layer to content key. Each layer
 * is built, then its keys are paired with their successors, then its content keys call back into
 * the visit method of their type. begin must come first, since nested keys are looked up in the
 * dictionary it retains; without one they stay as they were. Frame and first-visit arguments play
 * no part here.
 */
#include "animation/ZRAnimBuildVisitor.h"

#include "animation/ZRAnimaKeyframe.h"
#include "animation/ZRAnimation.h"
#include "animation/ZRImageKeyframe.h"
#include "animation/ZRInterpHolder.h"
#include "animation/ZRKeyframe.h"
#include "animation/ZRLayer.h"
#include "animation/ZRNullKeyframe.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"

namespace zr::animation {

ZRAnimBuildVisitor::~ZRAnimBuildVisitor() { engine::safeRelease(m_animations); }

void ZRAnimBuildVisitor::begin(engine::Ref* object) {
  engine::safeAssign(m_animations, dynamic_cast<engine::Dictionary*>(object));
}

void ZRAnimBuildVisitor::end() { engine::safeRelease(m_animations); }

void ZRAnimBuildVisitor::visitAnima(ZRAnimation* animation, bool firstVisit, float frame) {
  if (!animation) return;
  for (engine::Ref* l : *animation->getLayers()) visitLayer(static_cast<ZRLayer*>(l), firstVisit, frame);
}

void ZRAnimBuildVisitor::visitLayer(ZRLayer* layer, bool, float) {
  layer->build();
  engine::Array* keys = layer->getKeys();
  for (size_t i = 0; i < keys->count(); ++i) {
    auto* k = static_cast<ZRKeyframe*>(keys->objectAtIndex(i));
    ZRInterpHolder* h = k->getInterps();
    if (!h) continue;
    auto* next = i + 1 < keys->count() ? static_cast<ZRKeyframe*>(keys->objectAtIndex(i + 1)) : nullptr;
    engine::String* a = k->getContent();
    engine::String* b = next ? next->getContent() : nullptr;
    // For contents A, A, B the first key eases to the second, while the second and third lose
    // their interpolators.
    if (a && b && a->getString() == b->getString()) {
      h->setTarget(next);
    } else {
      // Nothing of the same content to ease towards: the key holds its values.
      k->setInterps(nullptr);
    }
  }
  for (engine::Ref* ck : *layer->getContentKeys()) static_cast<ZRContentKeyframe*>(ck)->visitBy(this, nullptr, 0);
}

void ZRAnimBuildVisitor::visitNullKey(ZRNullKeyframe*, ZRKeyframe*, float) {}

void ZRAnimBuildVisitor::visitImageKey(ZRImageKeyframe* key, ZRKeyframe*, float) {
  // A frame already bound is kept, so visiting a key again does no second lookup.
  if (key->getSpriteFrame() || !key->getContentName()) return;
  key->setSpriteFrame(engine::SpriteFrameCache::getInstance()->spriteFrameByName(key->getContentName()->getString()));
}

void ZRAnimBuildVisitor::visitAnimaKey(ZRAnimaKeyframe* key, ZRKeyframe*, float) {
  if (!m_animations || !key->getContentName()) return;
  // An unknown name leaves the key's present binding, which a clone carries over, in place.
  if (auto* a = dynamic_cast<ZRAnimation*>(m_animations->objectForKey(key->getContentName()->getString()))) {
    key->setAnima(a);
  }
}

}  // namespace zr::animation
