// JavaObjectBuilder: makes a Java object with its class's no-argument
// constructor and fills it through its setters, on the calling thread's
// environment; a missing class or setter leaves the object null or unset and
// no exception pending.
#pragma once
#include <jni.h>

#include <string>

#include "platform/ScopedJniEnv.h"

class JavaObjectBuilder {
 public:
  explicit JavaObjectBuilder(const char* className);
  // The object as a new local reference (null without the class).
  jobject take() { return m_object; }

  JavaObjectBuilder& text(const char* setter, const std::string& value);
  JavaObjectBuilder& integer(const char* setter, int value);

 private:
  ScopedJniEnv m_scope;
  jobject m_object = nullptr;
};
