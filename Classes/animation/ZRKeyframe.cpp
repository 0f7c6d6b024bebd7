/*
 * Answers what a channel's value is at a given frame, and copies keys. With a holder, the question
 * goes there with this key as the start, and the holder reads this key's time and stored value
 * back. Without one, the stored value holds whatever the frame.
 */
#include "animation/ZRKeyframe.h"

#include "animation/ZRInterpHolder.h"
#include "engine/String.h"

namespace zr::animation {

ZRKeyframe::~ZRKeyframe() {
  engine::safeRelease(m_content);
  engine::safeRelease(m_event);
  engine::safeRelease(m_interps);
}

void ZRKeyframe::setContent(engine::String* content) { engine::safeAssign(m_content, content); }
void ZRKeyframe::setEvent(engine::String* event) { engine::safeAssign(m_event, event); }
void ZRKeyframe::setInterps(ZRInterpHolder* interps) { engine::safeAssign(m_interps, interps); }

// Texts and holder go through their setters so that the copy counts its own references. As the
// holder is shared, the copy eases towards the same target as the original, and a later setTarget
// on that holder changes both keys.
ZRKeyframe* ZRKeyframe::clone() const {
  auto* k = new ZRKeyframe;
  k->m_time = m_time;
  k->m_isTimeInherited = m_isTimeInherited;
  k->m_arrayIndex = m_arrayIndex;
  k->m_center = m_center;
  k->m_trans = m_trans;
  k->m_rot = m_rot;
  k->m_skew = m_skew;
  k->m_scale = m_scale;
  k->m_color = m_color;
  k->setContent(m_content);
  k->m_contentType = m_contentType;
  k->setEvent(m_event);
  k->setInterps(m_interps);
  k->autorelease();
  return k;
}

engine::Vec2 ZRKeyframe::getCenterAt(float frame) { return m_interps ? m_interps->getCenterAt(frame, this) : m_center; }
engine::Vec2 ZRKeyframe::getTransAt(float frame) { return m_interps ? m_interps->getTransAt(frame, this) : m_trans; }
float ZRKeyframe::getRotAt(float frame) { return m_interps ? m_interps->getRotAt(frame, this) : m_rot; }
engine::Vec2 ZRKeyframe::getSkewAt(float frame) { return m_interps ? m_interps->getSkewAt(frame, this) : m_skew; }
engine::Vec2 ZRKeyframe::getScaleAt(float frame) { return m_interps ? m_interps->getScaleAt(frame, this) : m_scale; }
engine::Color4F ZRKeyframe::getColorAt(float frame) {
  return m_interps ? m_interps->getColorAt(frame, this) : m_color;
}

}  // namespace zr::animation
