// ZRAnimVisitor: a walk over animations, layers and content keys (building
// the bindings once, or rendering a frame).
#pragma once
#include "engine/Ref.h"

namespace zr::animation {

class ZRAnimaKeyframe;
class ZRAnimation;
class ZRImageKeyframe;
class ZRKeyframe;
class ZRLayer;
class ZRNullKeyframe;

class ZRAnimVisitor : public engine::Ref {
 public:
  virtual void begin(engine::Ref* object) = 0;
  virtual void end() = 0;
  virtual void visitAnima(ZRAnimation* animation, bool firstVisit, float frame) = 0;
  virtual void visitLayer(ZRLayer* layer, bool firstVisit, float frame) = 0;
  virtual void visitNullKey(ZRNullKeyframe* contentKey, ZRKeyframe* generalKey, float frame) = 0;
  virtual void visitImageKey(ZRImageKeyframe* contentKey, ZRKeyframe* generalKey, float frame) = 0;
  virtual void visitAnimaKey(ZRAnimaKeyframe* contentKey, ZRKeyframe* generalKey, float frame) = 0;
};

}  // namespace zr::animation
