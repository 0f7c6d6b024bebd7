// ZRImageKeyframe: a run of keys that shows one sprite frame (bound by the
// build visitor; null draws nothing).
#pragma once
#include "animation/ZRContentKeyframe.h"

namespace engine {
class SpriteFrame;
}

namespace zr::animation {

class ZRImageKeyframe : public ZRContentKeyframe {
 public:
  static ZRImageKeyframe* create();
  ~ZRImageKeyframe() override;
  void visitBy(ZRAnimVisitor* visitor, ZRKeyframe* generalKey, float frame) override;
  ZRContentKeyframe* clone() const override;
  virtual engine::SpriteFrame* getSpriteFrame() const { return m_spriteFrame; }
  virtual void setSpriteFrame(engine::SpriteFrame* frame);

 private:
  engine::SpriteFrame* m_spriteFrame = nullptr;
};

}  // namespace zr::animation
