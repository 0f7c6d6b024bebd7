// Instant actions: done in the frame they run (or, inside a sequence, at the
// moment their turn comes).
#pragma once
#include <functional>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
 public:
  void step(float dt) override { update(1); }
  bool isDone() const override { return true; }
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  void update(float t) override;

 private:
  Vec2 m_position;
};

class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void update(float t) override;

 private:
  bool m_cleanup = true;
};

// Calls a member function of a retained object: with no argument, with the
// node that runs the action (CallFuncN) or with a retained object (CallFuncO);
// or any function.
typedef void (Ref::*SEL_CallFuncN)(Node*);
template <class T>
SEL_CallFuncN callfuncN(void (T::*method)(Node*)) { return static_cast<SEL_CallFuncN>(method); }

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(Ref* target, SEL_CallFunc selector);
  static CallFunc* create(std::function<void()> function);
  ~CallFunc() override;
  void update(float t) override;

 protected:
  Ref* m_callTarget = nullptr;
  SEL_CallFunc m_selector = nullptr;
  std::function<void()> m_function;
};

class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
  static CallFuncN* create(std::function<void(Node*)> function);
  ~CallFuncN() override;
  void update(float t) override;

 private:
  Ref* m_callTarget = nullptr;
  SEL_CallFuncN m_selector = nullptr;
  std::function<void(Node*)> m_function;
};

class CallFuncO : public ActionInstant {
 public:
  static CallFuncO* create(Ref* target, SEL_CallFuncO selector, Ref* object);
  ~CallFuncO() override;
  void update(float t) override;
  Ref* getObject() const { return m_object; }

 private:
  Ref* m_callTarget = nullptr;
  SEL_CallFuncO m_selector = nullptr;
  Ref* m_object = nullptr;
};

}  // namespace engine
