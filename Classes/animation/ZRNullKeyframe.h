// ZRNullKeyframe: a run of keys that shows nothing.
#pragma once
#include "animation/ZRContentKeyframe.h"

namespace zr::animation {

class ZRNullKeyframe : public ZRContentKeyframe {
 public:
  static ZRNullKeyframe* create();
  void visitBy(ZRAnimVisitor* visitor, ZRKeyframe* generalKey, float frame) override;
  ZRContentKeyframe* clone() const override;
};

}  // namespace zr::animation
