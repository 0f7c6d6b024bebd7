// ButtonWebview: a game-center message button that opens a web page.
#pragma once
#include <string>

#include "platform/RVMessageButton.h"

class ButtonWebview : public RVMessageButton {
 public:
  ButtonWebview(std::string name, std::string url) : RVMessageButton(std::move(name)), m_url(std::move(url)) {}
  jobject getJavaObject() override;

 private:
  std::string m_url;
};
