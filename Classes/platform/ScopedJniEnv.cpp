/*
 * Tries GetEnv first and attaches only on JNI_EDETACHED; m_attached limits the destructor to
 * undoing its own attach, so an inner scope leaves an outer one attached.
 */
#include "platform/ScopedJniEnv.h"

ScopedJniEnv::ScopedJniEnv(JavaVM* vm) : m_vm(vm) {
  if (!m_vm) return;
  jint rc = m_vm->GetEnv(reinterpret_cast<void**>(&m_env), JNI_VERSION_1_4);
  if (rc == JNI_OK) return;
  m_env = nullptr;
  if (rc != JNI_EDETACHED) return;
  if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&m_env), nullptr) == JNI_OK) {
    m_attached = true;
  } else {
    m_env = nullptr;
  }
}

ScopedJniEnv::~ScopedJniEnv() {
  if (m_attached) m_vm->DetachCurrentThread();
}
