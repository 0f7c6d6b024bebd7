// Touch: one finger on the screen, in design coordinates (origin bottom
// left). Event is the (empty) companion the touch callbacks receive.
#pragma once
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Touch : public Ref {
 public:
  int getID() const { return m_id; }
  Vec2 getLocation() const { return m_location; }
  Vec2 getPreviousLocation() const { return m_previous; }
  Vec2 getStartLocation() const { return m_start; }
  Vec2 getDelta() const { return m_location - m_previous; }

  void setTouchInfo(int id, const Vec2& location) {
    if (!m_started) {
      m_start = m_previous = location;
      m_started = true;
    } else {
      m_previous = m_location;
    }
    m_id = id;
    m_location = location;
  }

 private:
  int m_id = 0;
  bool m_started = false;
  Vec2 m_location, m_previous, m_start;
};

class Event : public Ref {};

}  // namespace engine
