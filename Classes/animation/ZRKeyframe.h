// ZRKeyframe: one keyframe of a layer: the content it shows, where (the six
// channels center, trans, rot, skew, scale, colour), an optional event, and
// the interpolators that ease each channel towards the next key.
#pragma once
#include "animation/ZRContentType.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {
class String;
}

namespace zr::animation {

class ZRInterpHolder;

class ZRKeyframe : public engine::Ref {
 public:
  ZRKeyframe() = default;
  ~ZRKeyframe() override;

  virtual int getTime() const { return m_time; }
  // Storing a time here does not update a layer's index. ZRLayer reads the times while it indexes,
  // so set them before build().
  virtual void setTime(int time) { m_time = time; }
  virtual bool getIsTimeInherited() const { return m_isTimeInherited; }
  // ZRLayer::buildContentKeys copies this flag from the key that starts a nested-animation run;
  // the flags of later keys in that run are not read there.
  virtual void setIsTimeInherited(bool inherited) { m_isTimeInherited = inherited; }
  virtual unsigned getArrayIndex() const { return m_arrayIndex; }
  virtual void setArrayIndex(unsigned index) { m_arrayIndex = index; }
  // The reference points into this key: it shows later changes by the setter and must not outlive
  // the key.
  virtual const engine::Vec2& getCenter() const { return m_center; }
  virtual void setCenter(const engine::Vec2& v) { m_center = v; }
  virtual const engine::Vec2& getTrans() const { return m_trans; }
  virtual void setTrans(const engine::Vec2& v) { m_trans = v; }
  virtual float getRot() const { return m_rot; }
  virtual void setRot(float degrees) { m_rot = degrees; }
  virtual const engine::Vec2& getSkew() const { return m_skew; }
  virtual void setSkew(const engine::Vec2& v) { m_skew = v; }
  virtual const engine::Vec2& getScale() const { return m_scale; }
  virtual void setScale(const engine::Vec2& v) { m_scale = v; }
  virtual const engine::Color4F& getColor() const { return m_color; }
  virtual void setColor(const engine::Color4F& c) { m_color = c; }
  // May be null. ZRLayer then counts the key as part of the run before it, provided the type is
  // the same.
  virtual engine::String* getContent() const { return m_content; }
  virtual void setContent(engine::String* content);
  virtual ZRContentType getContentType() const { return m_contentType; }
  // Stored apart from the text, and nothing here makes the two agree. A change of type starts a
  // new run even if the text stays the same.
  virtual void setContentType(ZRContentType type) { m_contentType = type; }
  virtual engine::String* getEvent() const { return m_event; }
  virtual void setEvent(engine::String* event);
  virtual ZRInterpHolder* getInterps() const { return m_interps; }
  virtual void setInterps(ZRInterpHolder* interps);

  // Autoreleased; shares the texts and the interpolator holder.
  ZRKeyframe* clone() const;

  // The frame is on the same scale as getTime(), not relative to this key, and may be fractional.
  // With trans x 0 at time 10 and a target with trans x 100 at time 20, linear easing gives x 50
  // at frame 15.
  engine::Vec2 getCenterAt(float frame);
  engine::Vec2 getTransAt(float frame);
  float getRotAt(float frame);
  engine::Vec2 getSkewAt(float frame);
  engine::Vec2 getScaleAt(float frame);
  engine::Color4F getColorAt(float frame);

 private:
  int m_time = 0;
  bool m_isTimeInherited = false;
  unsigned m_arrayIndex = 0;
  engine::Vec2 m_center, m_trans;
  float m_rot = 0;
  engine::Vec2 m_skew, m_scale;
  engine::Color4F m_color;
  // This text, the event and the holder are counted references that the destructor drops, so
  // change them through their setters.
  engine::String* m_content = nullptr;
  ZRContentType m_contentType = kContentNone;
  engine::String* m_event = nullptr;
  ZRInterpHolder* m_interps = nullptr;
};

}  // namespace zr::animation
