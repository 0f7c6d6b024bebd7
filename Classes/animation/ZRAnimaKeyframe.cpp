/*
 * Holds a retained nested animation and, when visited, calls visitAnimaKey on the visitor, which
 * is how building binds it and rendering draws it.
 */
#include "animation/ZRAnimaKeyframe.h"

#include "animation/ZRAnimVisitor.h"
#include "animation/ZRAnimation.h"

namespace zr::animation {

ZRAnimaKeyframe* ZRAnimaKeyframe::create() {
  auto* k = new ZRAnimaKeyframe;
  k->autorelease();
  return k;
}

ZRAnimaKeyframe::~ZRAnimaKeyframe() { engine::safeRelease(m_anima); }

void ZRAnimaKeyframe::setAnima(ZRAnimation* anima) { engine::safeAssign(m_anima, anima); }

void ZRAnimaKeyframe::visitBy(ZRAnimVisitor* visitor, ZRKeyframe* generalKey, float frame) {
  visitor->visitAnimaKey(this, generalKey, frame);
}

// The copy retains the same nested animation and stays tied to it until setAnima binds another.
ZRContentKeyframe* ZRAnimaKeyframe::clone() const {
  ZRAnimaKeyframe* k = create();
  k->setTime(getTime());
  k->setContentName(getContentName());
  k->setAnima(m_anima);
  k->setIsTimeInherited(m_isTimeInherited);
  return k;
}

}  // namespace zr::animation
