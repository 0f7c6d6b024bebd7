// KXJavaReader: reads the publisher SDK's Java result objects field by field
// into the native records. A missing field (or class) reads as its default
// and leaves no exception pending; a null string reads as "". Every local
// reference it makes is deleted before it returns.
#pragma once
#include <jni.h>

#include <functional>
#include <string>

#include "platform/KXPlatformTypes.h"

class KXJavaReader {
 public:
  explicit KXJavaReader(JNIEnv* env) : m_env(env) {}

  std::string text(jobject object, const char* field);
  int intField(jobject object, const char* field);
  int64_t longField(jobject object, const char* field);
  float floatField(jobject object, const char* field);
  bool boolField(jobject object, const char* field);
  // The val() of an enum-valued field of the given class; 0 when null.
  int enumField(jobject object, const char* field, const char* enumClass);
  // Calls fn with each element of a java.util.Vector field, in order.
  void forEach(jobject object, const char* field, const std::function<void(jobject)>& fn);
  // Each element of a java.util.Vector.
  void forEachOf(jobject vector, const std::function<void(jobject)>& fn);

  void read(jobject object, loginRet_& out);
  void read(jobject object, WakeupRet& out);
  void read(jobject object, ShareRet& out);
  // withLanguage: profiles also carry "lang" and "country".
  void read(jobject object, RelationRet& out, bool withLanguage);
  void read(jobject object, NoticeInfo& out);

  // A Java string's UTF-8 text ("" for null).
  static std::string toText(JNIEnv* env, jstring s);

 private:
  jfieldID field(jobject object, const char* name, const char* signature);
  jobject objectField(jobject object, const char* name, const char* signature);

  JNIEnv* m_env;
};
