/*
 * Blends the channel values of a start key towards those of the target key. A channel's
 * interpolator turns the two key times and the frame into a factor, which then weighs the two
 * stored values. ZRKeyframe passes itself in as the start key, so the holder stores just the
 * target and can be shared by a key and its clones.
 */
#include "animation/ZRInterpHolder.h"

#include "animation/ZRColor.h"
#include "animation/ZRInterp.h"
#include "animation/ZRKeyframe.h"

namespace zr::animation {

using engine::Vec2;

namespace {

// The factor is not clamped, so one outside 0 to 1 carries the point past a or b. From 10 to 20
// with f 0.25 gives 7.5 + 5 = 12.5.
Vec2 lerp(const Vec2& a, const Vec2& b, float f) { return Vec2(a.x * (1 - f) + b.x * f, a.y * (1 - f) + b.y * f); }

}  // namespace

ZRInterpHolder::~ZRInterpHolder() {
  engine::safeRelease(m_target);
  engine::safeRelease(m_center);
  engine::safeRelease(m_trans);
  engine::safeRelease(m_skew);
  engine::safeRelease(m_scale);
  engine::safeRelease(m_rot);
  engine::safeRelease(m_color);
}

void ZRInterpHolder::setCenterInterp(ZRInterp* interp) { engine::safeAssign(m_center, interp); }
void ZRInterpHolder::setTransInterp(ZRInterp* interp) { engine::safeAssign(m_trans, interp); }
void ZRInterpHolder::setSkewInterp(ZRInterp* interp) { engine::safeAssign(m_skew, interp); }
void ZRInterpHolder::setScaleInterp(ZRInterp* interp) { engine::safeAssign(m_scale, interp); }
void ZRInterpHolder::setRotInterp(ZRInterp* interp) { engine::safeAssign(m_rot, interp); }
void ZRInterpHolder::setColorInterp(ZRInterp* interp) { engine::safeAssign(m_color, interp); }
void ZRInterpHolder::setTarget(ZRKeyframe* target) { engine::safeAssign(m_target, target); }

// The body reads the stored values of both keys through the plain getters; the getters that take a
// frame would come straight back here through the key's holder.
#define ZR_POINT_CHANNEL(Name, member)                                                          \
  Vec2 ZRInterpHolder::get##Name##At(float frame, ZRKeyframe* k) {                            \
    if (!member || !m_target) return k->get##Name();                                          \
    float f = member->getFactorWithStart(k->getTime(), m_target->getTime(), frame);           \
    return lerp(k->get##Name(), m_target->get##Name(), f);                                    \
  }
ZR_POINT_CHANNEL(Center, m_center)
ZR_POINT_CHANNEL(Trans, m_trans)
ZR_POINT_CHANNEL(Skew, m_skew)
ZR_POINT_CHANNEL(Scale, m_scale)
#undef ZR_POINT_CHANNEL

float ZRInterpHolder::getRotAt(float frame, ZRKeyframe* k) {
  if (!m_rot || !m_target) return k->getRot();
  float f = m_rot->getFactorWithStart(k->getTime(), m_target->getTime(), frame);
  // Degrees blend as plain numbers, not by the shorter way round: from 350 to 10, a factor of 0.5
  // gives 180.
  return k->getRot() * (1 - f) + m_target->getRot() * f;
}

engine::Color4F ZRInterpHolder::getColorAt(float frame, ZRKeyframe* k) {
  if (!m_color || !m_target) return k->getColor();
  float f = m_color->getFactorWithStart(k->getTime(), m_target->getTime(), frame);
  return colorLerp(k->getColor(), m_target->getColor(), f);
}

}  // namespace zr::animation
