// TypeInfoLink: a game-center message body linking to a page, with an icon.
#pragma once
#include <string>

#include "platform/RVMessageTypeInfo.h"

class TypeInfoLink : public RVMessageTypeInfo {
 public:
  TypeInfoLink(std::string iconUrl, std::string url) : RVMessageTypeInfo(std::move(iconUrl)), m_url(std::move(url)) {}
  jobject getJavaObject() override;

 private:
  std::string m_url;
};
