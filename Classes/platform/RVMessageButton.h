// RVMessageButton: the button of a game-center message (open the game, a web
// page or the ranking), built as its Java object for
// KXSendMessageToPembaGameCenter.
#pragma once
#include <jni.h>

#include <string>

#include "platform/RVMessageTypeInfo.h"

class RVMessageButton : protected RVMessageTypeInfo {
 public:
  explicit RVMessageButton(std::string name) : RVMessageTypeInfo(std::move(name)) {}
  // A new local reference, or null without the Java class.
  jobject getJavaObject() override = 0;
  const std::string& name() const { return first(); }
};

class ButtonApp : public RVMessageButton {
 public:
  ButtonApp(std::string name, std::string messageExt)
      : RVMessageButton(std::move(name)), m_messageExt(std::move(messageExt)) {}
  jobject getJavaObject() override;

 private:
  std::string m_messageExt;
};

class ButtonWebview : public RVMessageButton {
 public:
  ButtonWebview(std::string name, std::string url) : RVMessageButton(std::move(name)), m_url(std::move(url)) {}
  jobject getJavaObject() override;

 private:
  std::string m_url;
};

class ButtonRankView : public RVMessageButton {
 public:
  ButtonRankView(std::string name, std::string title, std::string buttonName, std::string messageExt)
      : RVMessageButton(std::move(name)),
        m_title(std::move(title)),
        m_buttonName(std::move(buttonName)),
        m_messageExt(std::move(messageExt)) {}
  jobject getJavaObject() override;

 private:
  std::string m_title;
  std::string m_buttonName;
  std::string m_messageExt;
};
