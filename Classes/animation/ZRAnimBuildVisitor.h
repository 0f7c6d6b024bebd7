// ZRAnimBuildVisitor: binds a freshly loaded (or copied) set of animations
// once: layers indexed, each interpolator tied to the next key of the same
// content, image keys to sprite frames, nested keys to animations.
#pragma once
#include <string>

#include "animation/ZRAnimVisitor.h"

namespace engine {
class Dictionary;
}

namespace zr::animation {

class ZRAnimBuildVisitor : public ZRAnimVisitor {
 public:
  ~ZRAnimBuildVisitor() override;
  // The object is the dictionary of animations nested keys are bound from.
  void begin(engine::Ref* object) override;
  void end() override;
  void visitAnima(ZRAnimation* animation, bool firstVisit, float frame) override;
  void visitLayer(ZRLayer* layer, bool firstVisit, float frame) override;
  void visitNullKey(ZRNullKeyframe* contentKey, ZRKeyframe* generalKey, float frame) override;
  void visitImageKey(ZRImageKeyframe* contentKey, ZRKeyframe* generalKey, float frame) override;
  void visitAnimaKey(ZRAnimaKeyframe* contentKey, ZRKeyframe* generalKey, float frame) override;

  virtual bool getHDMode() const { return m_HDMode; }
  virtual void setHDMode(bool hd) { m_HDMode = hd; }
  virtual const std::string& getHDpostfix() const { return m_HDpostfix; }
  virtual void setHDpostfix(const std::string& postfix) { m_HDpostfix = postfix; }

 private:
  engine::Dictionary* m_animations = nullptr;
  bool m_HDMode = false;
  std::string m_HDpostfix;
};

}  // namespace zr::animation
