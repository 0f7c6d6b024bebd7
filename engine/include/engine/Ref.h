// Ref: the reference-counted base of every engine object. An object starts
// with one reference; autorelease() hands that reference to the pool, which
// drops it at the end of the frame.
#pragma once

namespace engine {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  Ref* autorelease();
  unsigned int getReferenceCount() const { return m_referenceCount; }

 private:
  unsigned int m_referenceCount = 1;
};

// Member callbacks taking an optional object (observers, call-function actions).
typedef void (Ref::*SEL_CallFuncO)(Ref*);
typedef void (Ref::*SEL_CallFunc)();
typedef void (Ref::*SEL_SCHEDULE)(float);

template <class T>
SEL_CallFuncO callfuncO(void (T::*method)(Ref*)) { return static_cast<SEL_CallFuncO>(method); }
template <class T>
SEL_CallFunc callfunc(void (T::*method)()) { return static_cast<SEL_CallFunc>(method); }
template <class T>
SEL_SCHEDULE scheduleSelector(void (T::*method)(float)) { return static_cast<SEL_SCHEDULE>(method); }

// Releases and nulls a pointer; retains a new value before releasing the old.
template <class T>
void safeRelease(T*& p) {
  if (p) {
    p->release();
    p = nullptr;
  }
}
template <class T>
void safeAssign(T*& slot, T* value) {
  if (value) value->retain();
  if (slot) slot->release();
  slot = value;
}

}  // namespace engine
