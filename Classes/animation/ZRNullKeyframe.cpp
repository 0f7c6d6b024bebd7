/*
 * Sends the visit of an empty run to the visitor's null handler.
 */
#include "animation/ZRNullKeyframe.h"

#include "animation/ZRAnimVisitor.h"

namespace zr::animation {

ZRNullKeyframe* ZRNullKeyframe::create() {
  auto* k = new ZRNullKeyframe;
  k->autorelease();
  return k;
}

void ZRNullKeyframe::visitBy(ZRAnimVisitor* visitor, ZRKeyframe* generalKey, float frame) {
  visitor->visitNullKey(this, generalKey, frame);
}

// Copies no name, time or flag; ZRLayer::replaceContent sets these three on the clone.
ZRContentKeyframe* ZRNullKeyframe::clone() const { return create(); }

}  // namespace zr::animation
