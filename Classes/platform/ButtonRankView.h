// ButtonRankView: a game-center message button that opens the ranking.
#pragma once
#include <string>

#include "platform/RVMessageButton.h"

// The name is kept by the base class; the other three texts are moved in here and stay unchanged
// until getJavaObject copies them into a Java object.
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
