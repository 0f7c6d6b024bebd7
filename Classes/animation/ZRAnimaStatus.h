// ZRAnimaStatus: the play state of one animation level of one instance: the
// layer being visited and one layer status per layer visited so far.
#pragma once
#include <cstddef>

#include "engine/Ref.h"

namespace engine {
class Array;
}

namespace zr::animation {

class ZRAnimaStatus;
class ZRContentKeyframe;
class ZRKeyframe;
class ZRLayerStatus;

class ZRAnimaStatus : public engine::Ref {
 public:
  ZRAnimaStatus();
  ~ZRAnimaStatus() override;
  virtual unsigned getLayerIndex() const { return m_layerIndex; }
  virtual void setLayerIndex(unsigned index) { m_layerIndex = index; }

  // All on the entry of the current layer index; setLastGKey adds entries
  // from the pool up to it.
  void setLastGKey(ZRKeyframe* generalKey, ZRContentKeyframe* contentKey);
  ZRKeyframe* getLastGKey() const;
  ZRContentKeyframe* getLastCKey() const;
  ZRAnimaStatus* getSubAS();
  void clearSubAS();
  // Every entry back to the layer-status pool.
  void recycle();
  size_t getLayerStatusCount() const;

 private:
  ZRLayerStatus* current() const;
  unsigned m_layerIndex = 0;
  engine::Array* m_layerStatuses;
};

}  // namespace zr::animation
