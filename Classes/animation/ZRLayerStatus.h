// ZRLayerStatus: the play state of one layer of one instance: the keys of
// the last visit and the state of a nested animation shown on the layer.
#pragma once
#include "engine/Ref.h"

namespace zr::animation {

class ZRAnimaStatus;
class ZRContentKeyframe;
class ZRKeyframe;

class ZRLayerStatus : public engine::Ref {
 public:
  ~ZRLayerStatus() override;
  virtual ZRKeyframe* getLastGKey() const { return m_lastGKey; }
  virtual void setLastGKey(ZRKeyframe* key);
  virtual ZRContentKeyframe* getLastCKey() const { return m_lastCKey; }
  virtual void setLastCKey(ZRContentKeyframe* key);
  // Taken from the manager's pool on first use.
  ZRAnimaStatus* getSubAS();
  ZRAnimaStatus* peekSubAS() const { return m_subAS; }
  // The sub status goes back to the pool; the last keys stay until overwritten.
  void recycle();

 private:
  ZRAnimaStatus* m_subAS = nullptr;
  ZRKeyframe* m_lastGKey = nullptr;
  ZRContentKeyframe* m_lastCKey = nullptr;
};

}  // namespace zr::animation
