// Action: something a node does over time, stepped once per frame by the
// action manager. Finite actions have a duration; composites (sequence,
// spawn, repeat, eases) drive their parts through update(t) with t the
// completed fraction in 0..1.
#pragma once
#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target);
  // Called when the action finishes or is removed; the target is forgotten.
  virtual void stop();
  virtual void step(float dt) {}
  virtual void update(float t) {}
  virtual bool isDone() const { return true; }

  Node* getTarget() const { return m_target; }
  Node* getOriginalTarget() const { return m_originalTarget; }
  void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }

 protected:
  Node* m_target = nullptr;
  Node* m_originalTarget = nullptr;
  int m_tag = kInvalidTag;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return m_duration; }
  void setDuration(float duration) { m_duration = duration; }

 protected:
  float m_duration = 0;
};

}  // namespace engine
