/*
 * Remembers the keys last visited on a layer and lends it a nested play state from the manager's
 * pool. That state is requested on first need and kept until recycle() returns it; the next
 * getSubAS() then requests another.
 */
#include "animation/ZRLayerStatus.h"

#include "animation/ZRAnimaStatus.h"
#include "animation/ZRCharactorManager.h"
#include "animation/ZRContentKeyframe.h"
#include "animation/ZRKeyframe.h"

namespace zr::animation {

ZRLayerStatus::~ZRLayerStatus() {
  engine::safeRelease(m_subAS);
  engine::safeRelease(m_lastGKey);
  engine::safeRelease(m_lastCKey);
}

void ZRLayerStatus::setLastGKey(ZRKeyframe* key) { engine::safeAssign(m_lastGKey, key); }
void ZRLayerStatus::setLastCKey(ZRContentKeyframe* key) { engine::safeAssign(m_lastCKey, key); }

ZRAnimaStatus* ZRLayerStatus::getSubAS() {
  if (!m_subAS) {
    m_subAS = ZRCharactorManager::SharedCharactorManager()->requestAS();
    m_subAS->retain();
  }
  return m_subAS;
}

void ZRLayerStatus::recycle() {
  if (!m_subAS) return;
  ZRAnimaStatus* sub = m_subAS;
  // Cleared before the hand-over, so this layer no longer points at a state that is back in the
  // pool. The layer's own reference goes last and keeps the object alive during the call.
  m_subAS = nullptr;
  ZRCharactorManager::SharedCharactorManager()->recycleAS(sub);
  sub->release();
}

}  // namespace zr::animation
