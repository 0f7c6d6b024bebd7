// TypeInfoVideo: a game-center message body showing a video by its picture.
#pragma once
#include <string>

#include "platform/TypeInfoImage.h"

class TypeInfoVideo : public TypeInfoImage {
 public:
  TypeInfoVideo(std::string picUrl, int height, int width, std::string mediaUrl)
      : TypeInfoImage(std::move(picUrl), height, width), m_mediaUrl(std::move(mediaUrl)) {}
  jobject getJavaObject() override;

 private:
  std::string m_mediaUrl;
};
