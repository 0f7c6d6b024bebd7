/*
 * Holds the layers in the order they are visited, and lets callers find, swap, insert or refill
 * them by name. Lookups scan from the front, so the first of several equal names wins, and
 * findLayerByName returns the layer count for not found.
 */
#include "animation/ZRAnimation.h"

#include "animation/ZRAnimRenderVisitor.h"
#include "animation/ZRLayer.h"
#include "engine/Array.h"

namespace zr::animation {

ZRAnimation* ZRAnimation::create(int length) {
  auto* a = new ZRAnimation(length);
  a->autorelease();
  return a;
}

ZRAnimation::ZRAnimation(int length) : m_length(length), m_layers(new engine::Array) {}

// A deep copy: layers are cloned, and the base is built afresh so the copy has its own reference
// count.
ZRAnimation::ZRAnimation(const ZRAnimation& other) : engine::Ref(), m_length(other.m_length), m_layers(new engine::Array) {
  for (engine::Ref* l : *other.m_layers) m_layers->addObject(static_cast<ZRLayer*>(l)->clone());
}

ZRAnimation::~ZRAnimation() {
  ZRAnimRenderVisitor::clearCacheDataForDestroyed(this);
  m_layers->release();
}

ZRAnimation* ZRAnimation::clone() const {
  auto* a = new ZRAnimation(*this);
  a->autorelease();
  return a;
}

ZRLayer* ZRAnimation::getLayerByName(const std::string& name) const {
  for (engine::Ref* r : *m_layers) {
    auto* l = static_cast<ZRLayer*>(r);
    if (l->getName() == name) return l;
  }
  return nullptr;
}

size_t ZRAnimation::findLayerByName(const char* name) const {
  size_t n = m_layers->count();
  if (!name) return n;
  for (size_t i = 0; i < n; ++i) {
    if (static_cast<ZRLayer*>(m_layers->objectAtIndex(i))->getName() == name) return i;
  }
  return n;
}

// A null layer name means every layer; an unknown one changes nothing.
void ZRAnimation::replaceContent(engine::String* contentName, const char* layerName, ZRContentKeyframe* templateKey) {
  if (!layerName) {
    for (engine::Ref* l : *m_layers) static_cast<ZRLayer*>(l)->replaceContent(contentName, templateKey);
    return;
  }
  if (ZRLayer* l = getLayerByName(layerName)) l->replaceContent(contentName, templateKey);
}

bool ZRAnimation::replaceLayer(const std::string& name, ZRLayer* layer) {
  size_t i = findLayerByName(name.c_str());
  if (!layer || i == m_layers->count()) return false;
  m_layers->replaceObjectAtIndex(i, layer);
  return true;
}

// The new layer takes the place of the named one, which moves up: inserted at index 2, it leaves
// the named layer at 3, drawn after it.
bool ZRAnimation::insertLayer(ZRLayer* layer, const std::string& name) {
  size_t i = findLayerByName(name.c_str());
  if (!layer || i == m_layers->count()) return false;
  m_layers->insertObject(layer, i);
  return true;
}

}  // namespace zr::animation
