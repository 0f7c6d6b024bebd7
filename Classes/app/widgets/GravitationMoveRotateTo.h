// GravitationMoveRotateTo: an interval action that spirals a node into a
// point: it turns clockwise round the point the given number of times while
// its distance shrinks linearly to zero.
#pragma once
#include "engine/ActionInterval.h"

class GravitationMoveRotateTo : public engine::ActionInterval {
 public:
  static GravitationMoveRotateTo* create(float duration, const engine::Vec2& target, float turns);

  bool initWithDuration(float duration, const engine::Vec2& target, float turns);
  void startWithTarget(engine::Node* node) override;
  void update(float t) override;
  // A new action of the same duration, point and turns (autoreleased).
  virtual GravitationMoveRotateTo* copyWithZone() const;
  // A plain interval of the same duration: a spiral has no way back.
  virtual engine::ActionInterval* reverse() const;

 private:
  engine::Vec2 m_targetPoint;
  engine::Vec2 m_startPosition;
  float m_startAngle = 0;
  float m_startRadius = 0;
  float m_turns = 0;
};
