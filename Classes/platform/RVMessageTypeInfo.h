// RVMessageTypeInfo: the body of a game-center message (text, link, picture
// or video), built as its Java object for KXSendMessageToPembaGameCenter.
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

 protected:
  // A new object of the class (no-argument constructor), or null.
  static jobject newObject(JNIEnv* env, const char* className);
  static void setText(JNIEnv* env, jobject object, const char* setter, const std::string& value);
  static void setInt(JNIEnv* env, jobject object, const char* setter, int value);

 private:
  std::string m_first;
};

class TypeInfoText : public RVMessageTypeInfo {
 public:
  TypeInfoText() : RVMessageTypeInfo("") {}
  jobject getJavaObject() override;
};

class TypeInfoLink : public RVMessageTypeInfo {
 public:
  TypeInfoLink(std::string iconUrl, std::string url) : RVMessageTypeInfo(std::move(iconUrl)), m_url(std::move(url)) {}
  jobject getJavaObject() override;

 private:
  std::string m_url;
};

class TypeInfoImage : public RVMessageTypeInfo {
 public:
  TypeInfoImage(std::string picUrl, int height, int width)
      : RVMessageTypeInfo(std::move(picUrl)), m_height(height), m_width(width) {}
  jobject getJavaObject() override;

 protected:
  int m_height;
  int m_width;
};

class TypeInfoVideo : public TypeInfoImage {
 public:
  TypeInfoVideo(std::string picUrl, int height, int width, std::string mediaUrl)
      : TypeInfoImage(std::move(picUrl), height, width), m_mediaUrl(std::move(mediaUrl)) {}
  jobject getJavaObject() override;

 private:
  std::string m_mediaUrl;
};
