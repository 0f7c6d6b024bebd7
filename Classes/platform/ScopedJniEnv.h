// ScopedJniEnv: the calling thread's Java environment for one operation. A
// thread that was not attached is attached for the operation and detached
// again at its end, so native threads passing through leave no attached
// threads behind; an attached thread (the main thread, a Java thread calling
// in) stays as it was.
#pragma once
#include <jni.h>

class ScopedJniEnv {
 public:
  explicit ScopedJniEnv(JavaVM* vm);
  ~ScopedJniEnv();
  ScopedJniEnv(const ScopedJniEnv&) = delete;
  ScopedJniEnv& operator=(const ScopedJniEnv&) = delete;

  // Null without a VM or when the thread could not be attached.
  JNIEnv* env() const { return m_env; }

 private:
  JavaVM* m_vm;
  JNIEnv* m_env = nullptr;
  bool m_attached = false;
};
