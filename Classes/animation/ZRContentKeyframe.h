// ZRContentKeyframe: the start of a run of keys of one layer that show the
// same content; visitors dispatch on its kind (nothing, image, nested animation).
#pragma once
#include "engine/Ref.h"

namespace engine {
class String;
}

namespace zr::animation {

class ZRAnimVisitor;
class ZRKeyframe;

class ZRContentKeyframe : public engine::Ref {
 public:
  ~ZRContentKeyframe() override;

  virtual int getTime() const { return m_time; }
  virtual void setTime(int time) { m_time = time; }
  virtual bool getFirstVisitFlag() const { return m_firstVisitFlag; }
  virtual void setFirstVisitFlag(bool flag) { m_firstVisitFlag = flag; }
  virtual engine::String* getContentName() const { return m_contentName; }
  virtual void setContentName(engine::String* name);
  virtual void visitBy(ZRAnimVisitor* visitor, ZRKeyframe* generalKey, float frame) = 0;
  // Autoreleased.
  virtual ZRContentKeyframe* clone() const = 0;

 private:
  int m_time = 0;
  bool m_firstVisitFlag = false;
  engine::String* m_contentName = nullptr;
};

}  // namespace zr::animation
