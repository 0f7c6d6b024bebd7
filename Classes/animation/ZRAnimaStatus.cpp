/*
 * Stores for each layer index the keys last shown and the status of an animation nested there.
 * setLayerIndex chooses the entry the other calls work on, so it comes first. Readers get null for
 * a layer not yet recorded, while setLastGKey and getSubAS fill in what is missing.
 */
#include "animation/ZRAnimaStatus.h"

#include "animation/ZRCharactorManager.h"
#include "animation/ZRLayerStatus.h"
#include "engine/Array.h"

namespace zr::animation {

ZRAnimaStatus::ZRAnimaStatus() : m_layerStatuses(new engine::Array) {}

ZRAnimaStatus::~ZRAnimaStatus() { m_layerStatuses->release(); }

ZRLayerStatus* ZRAnimaStatus::current() const {
  if (m_layerIndex >= m_layerStatuses->count()) return nullptr;
  return static_cast<ZRLayerStatus*>(m_layerStatuses->objectAtIndex(m_layerIndex));
}

size_t ZRAnimaStatus::getLayerStatusCount() const { return m_layerStatuses->count(); }

void ZRAnimaStatus::setLastGKey(ZRKeyframe* generalKey, ZRContentKeyframe* contentKey) {
  // Index 2 with one entry present requests two more.
  while (m_layerStatuses->count() <= m_layerIndex) {
    m_layerStatuses->addObject(ZRCharactorManager::SharedCharactorManager()->requestLS());
  }
  ZRLayerStatus* s = current();
  s->setLastGKey(generalKey);
  s->setLastCKey(contentKey);
}

ZRKeyframe* ZRAnimaStatus::getLastGKey() const {
  ZRLayerStatus* s = current();
  return s ? s->getLastGKey() : nullptr;
}

ZRContentKeyframe* ZRAnimaStatus::getLastCKey() const {
  ZRLayerStatus* s = current();
  return s ? s->getLastCKey() : nullptr;
}

ZRAnimaStatus* ZRAnimaStatus::getSubAS() {
  // Makes the entry, with null keys, so that current() below is not null.
  if (!current()) setLastGKey(nullptr, nullptr);
  return current()->getSubAS();
}

void ZRAnimaStatus::clearSubAS() {
  if (ZRLayerStatus* s = current()) s->recycle();
}

void ZRAnimaStatus::recycle() {
  ZRCharactorManager* m = ZRCharactorManager::SharedCharactorManager();
  while (m_layerStatuses->count() != 0) {
    auto* s = static_cast<ZRLayerStatus*>(m_layerStatuses->lastObject());
    // The array may hold the last reference, and recycleLS needs the status alive after removal.
    s->retain();
    m_layerStatuses->removeLastObject();
    m->recycleLS(s);
    s->release();
  }
  m_layerIndex = 0;
}

}  // namespace zr::animation
