/*
 * Ties a sprite frame to a run of image keys and sends a visit to the visitor's image handler, so
 * the caller needs no type test.
 */
#include "animation/ZRImageKeyframe.h"

#include "animation/ZRAnimVisitor.h"
#include "engine/SpriteFrame.h"

namespace zr::animation {

ZRImageKeyframe* ZRImageKeyframe::create() {
  auto* k = new ZRImageKeyframe;
  k->autorelease();
  return k;
}

ZRImageKeyframe::~ZRImageKeyframe() { engine::safeRelease(m_spriteFrame); }

void ZRImageKeyframe::setSpriteFrame(engine::SpriteFrame* frame) { engine::safeAssign(m_spriteFrame, frame); }

void ZRImageKeyframe::visitBy(ZRAnimVisitor* visitor, ZRKeyframe* generalKey, float frame) {
  visitor->visitImageKey(this, generalKey, frame);
}

// The copy shares the sprite frame and its first-visit flag stays false. ZRLayer::replaceContent
// then overwrites the name, time and flag.
ZRContentKeyframe* ZRImageKeyframe::clone() const {
  ZRImageKeyframe* k = create();
  k->setTime(getTime());
  k->setContentName(getContentName());
  k->setSpriteFrame(m_spriteFrame);
  return k;
}

}  // namespace zr::animation
