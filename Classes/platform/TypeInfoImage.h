// TypeInfoImage: a game-center message body showing a picture.
#pragma once
#include <string>

#include "platform/RVMessageTypeInfo.h"

class TypeInfoImage : public RVMessageTypeInfo {
 public:
  TypeInfoImage(std::string picUrl, int height, int width)
      : RVMessageTypeInfo(std::move(picUrl)), m_height(height), m_width(width) {}
  jobject getJavaObject() override;

 protected:
  int m_height;
  int m_width;
};
