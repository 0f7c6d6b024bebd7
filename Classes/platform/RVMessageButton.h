// RVMessageButton: the button of a game-center message (open the game, a web
// page or the ranking), built as its Java object for
// KXSendMessageToPembaGameCenter. It keeps its name.
#pragma once
#include <jni.h>

#include <string>

class RVMessageButton {
 public:
  explicit RVMessageButton(std::string name) : m_name(std::move(name)) {}
  virtual ~RVMessageButton() = default;
  // A new local reference, or null without the Java class.
  virtual jobject getJavaObject() = 0;
  const std::string& name() const { return m_name; }

 private:
  std::string m_name;
};
