// ZRAnimaKeyframe: a run of keys that shows a nested animation of the same
// character, on the parent's frame or on its own clock.
#pragma once
#include "animation/ZRContentKeyframe.h"

namespace zr::animation {

class ZRAnimation;

class ZRAnimaKeyframe : public ZRContentKeyframe {
 public:
  static ZRAnimaKeyframe* create();
  ~ZRAnimaKeyframe() override;
  void visitBy(ZRAnimVisitor* visitor, ZRKeyframe* generalKey, float frame) override;
  ZRContentKeyframe* clone() const override;
  virtual ZRAnimation* getAnima() const { return m_anima; }
  virtual void setAnima(ZRAnimation* anima);
  virtual bool getIsTimeInherited() const { return m_isTimeInherited; }
  virtual void setIsTimeInherited(bool inherited) { m_isTimeInherited = inherited; }

 private:
  ZRAnimation* m_anima = nullptr;
  bool m_isTimeInherited = true;
};

}  // namespace zr::animation
