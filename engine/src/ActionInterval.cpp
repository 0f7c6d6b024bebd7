/*
 * Turns frame time into progress and applies it to a node's position, scale, rotation, opacity or
 * colour. A step adds to the elapsed time and hands the resulting fraction to update. Sequence,
 * Spawn and Repeat translate their own fraction into one for each part and drive the parts through
 * update, while RepeatForever and Speed pass on time through step. Composites retain their parts
 * and release them on destruction. Simple actions read the node's state when started, not when
 * created, so startWithTarget must come before update.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {
// Frame times such as 1/30 add up to slightly less than the duration they
// should reach; this keeps an action finishing on its frame.
constexpr double kEpsilon = 1e-6;

template <class T>
T* finish(T* action) {
  action->autorelease();
  return action;
}

float clamp01(double v) { return static_cast<float>(v < 0 ? 0 : (v > 1 ? 1 : v)); }
}  // namespace

// ActionInterval ------------------------------------------------------------

ActionInterval* ActionInterval::create(float duration) {
  auto* a = new ActionInterval;
  a->initWithDuration(duration);
  return finish(a);
}

// Negative durations become 0, which makes the action done at once and its first step an
// update(1).
bool ActionInterval::initWithDuration(float duration) {
  m_duration = duration > 0 ? duration : 0;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_elapsed = 0;
}

// Elapsed time is not capped at the duration, because RepeatForever needs to know how far the
// action ran past its end. The zero test also keeps the division below from dividing by 0.
void ActionInterval::step(float dt) {
  m_elapsed += dt;
  if (m_duration <= 0 || m_elapsed + kEpsilon >= m_duration) {
    update(1);
  } else {
    update(clamp01(m_elapsed / m_duration));
  }
}

bool ActionInterval::isDone() const { return m_duration <= 0 || m_elapsed + kEpsilon >= m_duration; }

// Sequence ------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

// Null entries are skipped, and each kept part records when it begins: durations 1, 0.5 and 2 give
// starts 0, 1 and 1.5 and a total of 3.5.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Sequence;
  double total = 0;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    a->retain();
    s->m_actions.push_back(a);
    s->m_starts.push_back(total);
    total += a->getDuration();
  }
  s->initWithDuration(static_cast<float>(total));
  return finish(s);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) { return create({one, two}); }

Sequence::~Sequence() {
  for (auto* a : m_actions) a->release();
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_current = 0;
  m_currentStarted = false;
}

// At most one part is running at a time, so that is the one to stop; parts already completed were
// stopped in update.
void Sequence::stop() {
  if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
  m_currentStarted = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  double now = t * static_cast<double>(m_duration);
  // stop() clears m_target, so comparing it with this copy later tells whether a part stopped the
  // sequence.
  Node* target = m_target;
  while (m_current < m_actions.size()) {
    FiniteTimeAction* a = m_actions[m_current];
    if (!m_currentStarted) {
      a->startWithTarget(target);
      m_currentStarted = true;
    }
    double end = m_starts[m_current] + a->getDuration();
    bool last = m_current + 1 == m_actions.size();
    // The total was rounded to float, so at t = 1 the time may fall short of the last part's end;
    // the second test completes it anyway.
    if (now + kEpsilon >= end || (last && t >= 1)) {
      a->update(1);
      a->stop();
      m_currentStarted = false;
      ++m_current;
      // A part may have stopped this sequence (a call that stops the node's
      // actions): the remaining parts must not run.
      if (m_target != target) return;
      continue;
    }
    double d = a->getDuration();
    a->update(d > 0 ? clamp01((now - m_starts[m_current]) / d) : 1);
    return;
  }
}

// Spawn ---------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Spawn;
  float longest = 0;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    a->retain();
    s->m_actions.push_back(a);
    longest = std::max(longest, a->getDuration());
  }
  s->initWithDuration(longest);
  return finish(s);
}

Spawn::~Spawn() {
  for (auto* a : m_actions) a->release();
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_finished.assign(m_actions.size(), false);
  for (auto* a : m_actions) a->startWithTarget(target);
}

// Parts that ended earlier were already stopped in update, so they are left out here. Marking all
// parts finished makes a second stop skip them, and the size test covers a spawn that was never
// started.
void Spawn::stop() {
  for (size_t i = 0; i < m_actions.size(); ++i) {
    if (i < m_finished.size() && !m_finished[i]) m_actions[i]->stop();
  }
  m_finished.assign(m_actions.size(), true);
  ActionInterval::stop();
}

// The fraction refers to the longest part, so it is converted to time and then to each part's own
// fraction. With durations 1 and 4, t = 0.5 is time 2: the first part finishes and the second gets
// 0.5.
void Spawn::update(float t) {
  double now = t * static_cast<double>(m_duration);
  Node* target = m_target;
  for (size_t i = 0; i < m_actions.size(); ++i) {
    if (m_finished[i]) continue;
    FiniteTimeAction* a = m_actions[i];
    double d = a->getDuration();
    if (t >= 1 || now + kEpsilon >= d) {
      a->update(1);
      a->stop();
      m_finished[i] = true;
    } else {
      a->update(clamp01(now / d));
    }
    // A part's update may have stopped the whole spawn, and the remaining parts must then not be
    // touched.
    if (m_target != target) return;
  }
}

// Repeat --------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  auto* r = new Repeat;
  if (action) action->retain();
  r->m_inner = action;
  r->m_times = times;
  r->initWithDuration(action ? action->getDuration() * times : 0);
  return finish(r);
}

Repeat::~Repeat() { safeRelease(m_inner); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_completed = 0;
  if (m_inner && m_times > 0) m_inner->startWithTarget(target);
}

// The inner action is running just while rounds remain, since update stops it after the last one.
void Repeat::stop() {
  if (m_inner && m_completed < m_times) m_inner->stop();
  m_completed = m_times;
  ActionInterval::stop();
}

// Completes every round whose end has passed, then updates the running one. An inner duration of
// 0.5 repeated 4 times at t = 0.6 is time 1.2: two rounds finish and the third gets (1.2 - 1.0) /
// 0.5 = 0.4.
void Repeat::update(float t) {
  if (!m_inner) return;
  Node* target = m_target;
  double d = m_inner->getDuration();
  double now = t * static_cast<double>(m_duration);
  while (m_completed < m_times && (t >= 1 || now + kEpsilon >= (m_completed + 1) * d)) {
    m_inner->update(1);
    m_inner->stop();
    // stop() has already set m_completed to m_times, so leaving before the increment keeps the
    // count within its limit.
    if (m_target != target) return;
    if (++m_completed < m_times) m_inner->startWithTarget(target);
  }
  if (m_completed < m_times && d > 0) m_inner->update(clamp01((now - m_completed * d) / d));
}

// RepeatForever -------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
  auto* r = new RepeatForever;
  if (action) action->retain();
  r->m_inner = action;
  return finish(r);
}

RepeatForever::~RepeatForever() { safeRelease(m_inner); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (m_inner) m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  if (m_inner) m_inner->stop();
  Action::stop();
}

// The inner action is stepped, not driven by update(t): actions that keep
// their own clock in step() (the character play action) loop as they play.
void RepeatForever::step(float dt) {
  if (!m_inner || !m_target) return;
  Node* target = m_target;
  m_inner->step(dt);
  int restarts = 0;
  while (m_target == target && m_inner->isDone()) {
    // The overrun must be read before the restart resets the elapsed time. A 0.5 second action
    // that has reached 0.6 restarts and is given the remaining 0.1, so loops do not drift.
    double over = static_cast<double>(m_inner->getElapsed()) - m_inner->getDuration();
    m_inner->stop();
    if (m_target != target) return;
    m_inner->startWithTarget(target);
    // An inner action of zero duration is done again right after each restart; this limit ends the
    // loop for the current frame.
    if (++restarts >= kMaxRestartsPerStep) break;
    // A fresh start takes its first tick, then the time that ran past the end.
    m_inner->step(0);
    if (over > kEpsilon && m_target == target) m_inner->step(static_cast<float>(over));
  }
}

// Speed ---------------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) {
  auto* s = new Speed;
  if (action) action->retain();
  s->m_inner = action;
  s->m_speed = speed;
  return finish(s);
}

Speed::~Speed() { safeRelease(m_inner); }

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (m_inner) m_inner->startWithTarget(target);
}

void Speed::stop() {
  if (m_inner) m_inner->stop();
  Action::stop();
}

void Speed::step(float dt) {
  if (m_inner) m_inner->step(dt * m_speed);
}

bool Speed::isDone() const { return !m_inner || m_inner->isDone(); }

// Simple interval actions ---------------------------------------------------

DelayTime* DelayTime::create(float duration) {
  auto* a = new DelayTime;
  a->initWithDuration(duration);
  return finish(a);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* a = new MoveBy;
  a->initWithDuration(duration);
  a->m_delta = delta;
  return finish(a);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getPosition();
}

// The position is computed from the stored start, not added to the current one, so anything else
// that moves the node meanwhile is overwritten.
void MoveBy::update(float t) {
  if (m_target) m_target->setPosition(m_start + m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* a = new MoveTo;
  a->initWithDuration(duration);
  a->m_end = position;
  return finish(a);
}

// The base call must come first, because it reads the start that the distance is computed from. A
// repeated run starts at the end point and so moves nowhere.
void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  m_delta = m_end - m_start;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned int jumps) {
  auto* a = new JumpBy;
  a->initWithDuration(duration);
  a->m_delta = delta;
  a->m_height = height;
  a->m_jumps = jumps;
  return finish(a);
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getPosition();
}

// Each hop is a parabola, 4 * frac * (1 - frac), which is 0 at both ends and 1 in the middle. With
// height 50 and 2 jumps, t = 0.25 gives frac 0.5 and the full 50, added to the straight-line
// movement.
void JumpBy::update(float t) {
  if (!m_target) return;
  double frac = std::fmod(static_cast<double>(t) * m_jumps, 1.0);
  // An easing curve may pass t above 1; the arc then stays at 0 instead of beginning another hop.
  if (t >= 1) frac = 0;
  float y = static_cast<float>(m_height * 4 * frac * (1 - frac)) + m_delta.y * t;
  m_target->setPosition(Vec2(m_start.x + m_delta.x * t, m_start.y + y));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned int jumps) {
  auto* a = new JumpTo;
  a->initWithDuration(duration);
  a->m_end = position;
  a->m_height = height;
  a->m_jumps = jumps;
  return finish(a);
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  m_delta = m_end - m_start;
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* a = new ScaleTo;
  a->initWithDuration(duration);
  a->m_endX = scaleX;
  a->m_endY = scaleY;
  return finish(a);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!m_target) return;
  m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
  m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  auto* a = new ScaleBy;
  a->initWithDuration(duration);
  a->m_byX = scaleX;
  a->m_byY = scaleY;
  return finish(a);
}

// The factors apply to the scale found at each start, so repeats compound: a factor of 1.5 takes 1
// to 1.5, then to 2.25.
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  m_endX = m_startX * m_byX;
  m_endY = m_startY * m_byY;
}

RotateBy* RotateBy::create(float duration, float degrees) {
  auto* a = new RotateBy;
  a->initWithDuration(duration);
  a->m_delta = degrees;
  return finish(a);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getRotation();
}

void RotateBy::update(float t) {
  if (m_target) m_target->setRotation(m_start + m_delta * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
  auto* a = new RotateTo;
  a->initWithDuration(duration);
  a->m_end = degrees;
  return finish(a);
}

// A difference beyond half a turn is shifted by a full turn: from 350 to 10 it is -340, which
// becomes 20. The node then ends at 370, which looks like 10 but is not the same number to code
// that reads the rotation back.
void RotateTo::startWithTarget(Node* target) {
  RotateBy::startWithTarget(target);
  m_start = std::fmod(m_start, 360.0f);
  float delta = std::fmod(m_end, 360.0f) - m_start;
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  m_delta = delta;
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  auto* a = new FadeTo;
  a->initWithDuration(duration);
  a->m_to = opacity;
  return finish(a);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!m_target) return;
  float v = m_from + (static_cast<float>(m_to) - m_from) * t;
  // Rounding rather than truncating: halfway from 255 to 0 is 127.5, which becomes 128.
  m_target->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

// Fade in and out run the whole range whatever the opacity was, as the
// screens that fade a cover expect.
FadeIn* FadeIn::create(float duration) {
  auto* a = new FadeIn;
  a->initWithDuration(duration);
  a->m_to = 255;
  return finish(a);
}

FadeOut* FadeOut::create(float duration) {
  auto* a = new FadeOut;
  a->initWithDuration(duration);
  a->m_to = 0;
  return finish(a);
}

void FadeIn::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  // This has to follow the base call, which sets m_from to the node's current opacity.
  m_from = 0;
}

void FadeOut::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  m_from = 255;
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  auto* a = new TintTo;
  a->initWithDuration(duration);
  a->m_to = Color3B(r, g, b);
  return finish(a);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getColor();
}

void TintTo::update(float t) {
  if (!m_target) return;
  // The channels are promoted to int before subtracting, so a falling channel works: 200 to 100 at
  // t = 0.25 gives 175.
  auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
  m_target->setColor(Color3B(mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)));
}

}  // namespace engine
