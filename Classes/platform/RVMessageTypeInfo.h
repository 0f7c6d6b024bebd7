// RVMessageTypeInfo: the body of a game-center message (text, link, picture
// or video), built as its Java object for KXSendMessageToPembaGameCenter. It
// keeps its first text.
#pragma once
#include <jni.h>

#include <string>

class RVMessageTypeInfo {
 public:
  explicit RVMessageTypeInfo(std::string first) : m_first(std::move(first)) {}
  virtual ~RVMessageTypeInfo() = default;
  // A new local reference, or null without the Java class.
  virtual jobject getJavaObject() = 0;
  const std::string& first() const { return m_first; }

 private:
  std::string m_first;
};
