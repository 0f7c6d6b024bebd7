// ButtonApp: a game-center message button that opens the game.
#pragma once
#include <string>

#include "platform/RVMessageButton.h"

class ButtonApp : public RVMessageButton {
 public:
  ButtonApp(std::string name, std::string messageExt)
      : RVMessageButton(std::move(name)), m_messageExt(std::move(messageExt)) {}
  jobject getJavaObject() override;

 private:
  std::string m_messageExt;
};
