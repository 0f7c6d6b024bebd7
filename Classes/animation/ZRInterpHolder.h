// ZRInterpHolder: the six channel interpolators of one key and the next key
// they ease towards (bound when the layer is built).
#pragma once
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace zr::animation {

class ZRInterp;
class ZRKeyframe;

class ZRInterpHolder : public engine::Ref {
 public:
  ~ZRInterpHolder() override;

  virtual ZRInterp* getCenterInterp() const { return m_center; }
  virtual void setCenterInterp(ZRInterp* interp);
  virtual ZRInterp* getTransInterp() const { return m_trans; }
  virtual void setTransInterp(ZRInterp* interp);
  virtual ZRInterp* getSkewInterp() const { return m_skew; }
  virtual void setSkewInterp(ZRInterp* interp);
  virtual ZRInterp* getScaleInterp() const { return m_scale; }
  virtual void setScaleInterp(ZRInterp* interp);
  virtual ZRInterp* getRotInterp() const { return m_rot; }
  virtual void setRotInterp(ZRInterp* interp);
  virtual ZRInterp* getColorInterp() const { return m_color; }
  virtual void setColorInterp(ZRInterp* interp);

  void setTarget(ZRKeyframe* target);
  ZRKeyframe* getTarget() const { return m_target; }
  // A channel without an interpolator, or a holder not yet bound to a next
  // key, gives the start key's own value.
  engine::Vec2 getCenterAt(float frame, ZRKeyframe* startKey);
  engine::Vec2 getTransAt(float frame, ZRKeyframe* startKey);
  engine::Vec2 getSkewAt(float frame, ZRKeyframe* startKey);
  engine::Vec2 getScaleAt(float frame, ZRKeyframe* startKey);
  float getRotAt(float frame, ZRKeyframe* startKey);
  engine::Color4F getColorAt(float frame, ZRKeyframe* startKey);

 private:
  ZRKeyframe* m_target = nullptr;
  ZRInterp* m_center = nullptr;
  ZRInterp* m_trans = nullptr;
  ZRInterp* m_skew = nullptr;
  ZRInterp* m_scale = nullptr;
  ZRInterp* m_rot = nullptr;
  ZRInterp* m_color = nullptr;
};

}  // namespace zr::animation
