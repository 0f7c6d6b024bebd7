/*
 * Moves a node along a spiral by working in polar coordinates around the target point. Starting
 * the action turns the node's offset into a radius and an angle. Each update computes the position
 * afresh from those two and the progress, so no error builds up from frame to frame.
 */
#include "app/widgets/GravitationMoveRotateTo.h"

#include <cmath>

#include "engine/Node.h"

using namespace engine;

GravitationMoveRotateTo* GravitationMoveRotateTo::create(float duration, const Vec2& target, float turns) {
  auto* action = new GravitationMoveRotateTo;
  action->initWithDuration(duration, target, turns);
  action->autorelease();
  return action;
}

bool GravitationMoveRotateTo::initWithDuration(float duration, const Vec2& target, float turns) {
  ActionInterval::initWithDuration(duration);
  m_targetPoint = target;
  m_turns = turns;
  return true;
}

void GravitationMoveRotateTo::startWithTarget(Node* node) {
  ActionInterval::startWithTarget(node);
  m_startPosition = node->getPosition();
  float dx = m_startPosition.x - m_targetPoint.x, dy = m_startPosition.y - m_targetPoint.y;
  m_startRadius = std::sqrt(dx * dx + dy * dy);
  // A node already on the point has no direction, so its angle is set to 0; its radius is 0 as
  // well and it stays put.
  m_startAngle = (dx == 0 && dy == 0) ? 0.0f : std::atan2(dy, dx);
}

void GravitationMoveRotateTo::update(float t) {
  if (!m_target) return;
  constexpr float kTwoPi = 6.28318530718f;
  // Subtracting turns clockwise with y pointing up. From angle 0 with one turn, t = 0.25 gives -90
  // degrees, straight below the point, at three quarters of the radius.
  float angle = m_startAngle - kTwoPi * m_turns * t;
  float r = (1 - t) * m_startRadius;
  m_target->setPosition(Vec2(m_targetPoint.x + r * std::cos(angle), m_targetPoint.y + r * std::sin(angle)));
}

GravitationMoveRotateTo* GravitationMoveRotateTo::copyWithZone() const {
  return create(getDuration(), m_targetPoint, m_turns);
}

ActionInterval* GravitationMoveRotateTo::reverse() const { return ActionInterval::create(getDuration()); }
