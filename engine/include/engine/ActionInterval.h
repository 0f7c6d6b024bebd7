// Interval actions: actions that take a duration and report their progress
// through update(t). ActionInterval is also the base for game actions of
// their own: override startWithTarget and update.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Turns frame time into progress from 0 to 1, either for one change of a node (move, jump, scale,
// turn, fade, tint) or for composites that pass it on to other actions. startWithTarget comes
// first and prepares the starting state; step(dt) then moves the clock and progress reaches
// update(t). The By and To forms of a change share one update through inheritance and differ in
// what startWithTarget prepares. RepeatForever and Speed derive from Action directly and have no
// duration, so Sequence, Spawn and Repeat cannot take them as parts.
class ActionInterval : public FiniteTimeAction {
 public:
  static ActionInterval* create(float duration);
  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  // Action::isDone returns true by default, so without this override the action would count as
  // finished from the start.
  bool isDone() const override;
  float getElapsed() const { return static_cast<float>(m_elapsed); }

 protected:
  // Kept as a double, so summing many small frame times loses less than a float would; getElapsed
  // narrows it for callers.
  double m_elapsed = 0;
};

// Runs its actions one after the other; instant actions in it run exactly
// when their turn comes, in order.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  // Here t covers the whole sequence. With parts of 1 s and 3 s, t = 0.5 is 2 s in, so the second
  // part is 1 s along, at a third of its own progress.
  void update(float t) override;

 private:
  std::vector<FiniteTimeAction*> m_actions;
  // setDuration changes only m_duration and leaves these values as they were.
  std::vector<double> m_starts;
  size_t m_current = 0;
  bool m_currentStarted = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<FiniteTimeAction*> m_actions;
  // Shorter parts end before the whole does: with parts of 1 s and 4 s, the first is complete at t
  // = 0.25 while updates go on to 1.
  std::vector<bool> m_finished;
};

class Repeat : public ActionInterval {
 public:
  // Takes any finite action, so an instant one can be repeated too.
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  // Here t spans all rounds: with 4 rounds, t = 0.6 gives 2.4, so two are complete and the third
  // is at 0.4.
  void update(float t) override;
  FiniteTimeAction* getInnerAction() const { return m_inner; }

 private:
  FiniteTimeAction* m_inner = nullptr;
  unsigned int m_times = 1;
  unsigned int m_completed = 0;
};

// Never reports itself done, so it goes on until it is removed. The inner action must be an
// ActionInterval, which rules out instant actions.
class RepeatForever : public Action {
 public:
  // Bounds the restarts of a very short inner action within one long frame.
  static constexpr int kMaxRestartsPerStep = 64;
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  // One frame can span several rounds: a 1 ms inner action in a 100 ms frame would call for 100
  // restarts, and kMaxRestartsPerStep limits them to 64.
  void step(float dt) override;
  bool isDone() const override { return false; }
  ActionInterval* getInnerAction() const { return m_inner; }

 private:
  ActionInterval* m_inner = nullptr;
};

// Runs an action faster or slower (battle speed).
class Speed : public Action {
 public:
  static Speed* create(ActionInterval* action, float speed);
  ~Speed() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override;
  // Can be called while the action runs; it only stores the factor and leaves the inner action's
  // duration alone.
  void setSpeed(float speed) { m_speed = speed; }
  float getSpeed() const { return m_speed; }

 private:
  ActionInterval* m_inner = nullptr;
  float m_speed = 1;
};

// Does not override update, so the empty one from Action runs and only time passes.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 m_delta, m_start;
};

// MoveBy::update cannot see m_end, so startWithTarget has to express the destination through
// m_start and m_delta.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;

 private:
  Vec2 m_end;
};

// Jumps of the given height, as parabolas, while moving by delta.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, unsigned int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 m_delta, m_start;
  float m_height = 0;
  unsigned int m_jumps = 1;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, unsigned int jumps);
  void startWithTarget(Node* target) override;

 private:
  Vec2 m_end;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float m_startX = 1, m_startY = 1, m_endX = 1, m_endY = 1;
};

// The end scale depends on the node's scale at the start, so the factors stay apart from m_endX
// and m_endY, which ScaleTo::update works with.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;

 private:
  float m_byX = 1, m_byY = 1;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float m_start = 0, m_delta = 0;
};

// Turns the shorter way to the angle.
class RotateTo : public RotateBy {
 public:
  static RotateTo* create(float duration, float degrees);
  // The turn is settled here, once the starting angle is known: from 350 to 10 degrees it is +20,
  // not -340.
  void startWithTarget(Node* target) override;

 private:
  float m_end = 0;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t m_from = 255, m_to = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  void startWithTarget(Node* target) override;
};

// Like FadeIn, it keeps FadeTo::update and overrides only the start.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  void startWithTarget(Node* target) override;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B m_from, m_to;
};

}  // namespace engine
