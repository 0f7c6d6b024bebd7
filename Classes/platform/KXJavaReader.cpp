/*
 * Copies Java result objects into native records by field name and JNI type. The read overloads
 * reset the record, then fill it through text, the number readers and enumField, which all find
 * their field through field(). Lists go through forEach, which fetches the Vector and lets
 * forEachOf hand each element to a callback that appends to the record. The reader keeps only the
 * environment pointer, so it must be used on that environment's thread.
 */
#include "platform/KXJavaReader.h"

#include "engine/JniHelper.h"

namespace {
constexpr const char* kStringSig = "Ljava/lang/String;";
constexpr const char* kVectorSig = "Ljava/util/Vector;";
}  // namespace

std::string KXJavaReader::toText(JNIEnv*, jstring s) { return engine::JniHelper::jstring2string(s); }

// The name and the type must both match: a Java int field asked for as "J" is not found, and
// longField then gives 0.
jfieldID KXJavaReader::field(jobject object, const char* name, const char* signature) {
  if (!m_env || !object) return nullptr;
  jclass cls = m_env->GetObjectClass(object);
  jfieldID id = cls ? m_env->GetFieldID(cls, name, signature) : nullptr;
  // GetFieldID raises an error for a missing field; it is cleared here because the callers go
  // straight on to read the next one.
  if (!id) engine::JniHelper::clearException(m_env);
  if (cls) m_env->DeleteLocalRef(cls);
  return id;
}

// Returns a new local reference that the caller must delete.
jobject KXJavaReader::objectField(jobject object, const char* name, const char* signature) {
  jfieldID id = field(object, name, signature);
  return id ? m_env->GetObjectField(object, id) : nullptr;
}

std::string KXJavaReader::text(jobject object, const char* name) {
  auto s = static_cast<jstring>(objectField(object, name, kStringSig));
  std::string out = toText(m_env, s);
  if (s) m_env->DeleteLocalRef(s);
  return out;
}

int KXJavaReader::intField(jobject object, const char* name) {
  jfieldID id = field(object, name, "I");
  return id ? m_env->GetIntField(object, id) : 0;
}

int64_t KXJavaReader::longField(jobject object, const char* name) {
  jfieldID id = field(object, name, "J");
  return id ? m_env->GetLongField(object, id) : 0;
}

float KXJavaReader::floatField(jobject object, const char* name) {
  jfieldID id = field(object, name, "F");
  return id ? m_env->GetFloatField(object, id) : 0.0f;
}

bool KXJavaReader::boolField(jobject object, const char* name) {
  jfieldID id = field(object, name, "Z");
  return id && m_env->GetBooleanField(object, id) == JNI_TRUE;
}

// Builds the field's signature from the slashed class name, so
// "com/varnel/pylk/notice/eMSG_NOTICETYPE" becomes "Lcom/varnel/pylk/notice/eMSG_NOTICETYPE;". A 0
// can also mean that the field or val() is missing or that val() threw.
int KXJavaReader::enumField(jobject object, const char* name, const char* enumClass) {
  std::string sig = std::string("L") + enumClass + ";";
  jobject value = objectField(object, name, sig.c_str());
  if (!value) return 0;
  int out = 0;
  jclass cls = m_env->GetObjectClass(value);
  jmethodID val = m_env->GetMethodID(cls, "val", "()I");
  if (val) {
    out = m_env->CallIntMethod(value, val);
    if (engine::JniHelper::clearException(m_env)) out = 0;
  } else {
    engine::JniHelper::clearException(m_env);
  }
  m_env->DeleteLocalRef(cls);
  m_env->DeleteLocalRef(value);
  return out;
}

void KXJavaReader::forEachOf(jobject vector, const std::function<void(jobject)>& fn) {
  if (!m_env || !vector) return;
  jclass cls = m_env->GetObjectClass(vector);
  jmethodID size = m_env->GetMethodID(cls, "size", "()I");
  jmethodID get = m_env->GetMethodID(cls, "get", "(I)Ljava/lang/Object;");
  if (!size || !get) {
    engine::JniHelper::clearException(m_env);
    m_env->DeleteLocalRef(cls);
    return;
  }
  // The size is read once; if the vector shrinks meanwhile, get throws and the loop stops, with
  // the elements already passed on kept.
  jint n = m_env->CallIntMethod(vector, size);
  if (engine::JniHelper::clearException(m_env)) n = 0;
  for (jint i = 0; i < n; ++i) {
    jobject element = m_env->CallObjectMethod(vector, get, i);
    if (engine::JniHelper::clearException(m_env)) break;
    // Null elements are skipped: size 3 with a null at index 1 gives two calls of fn.
    if (element) {
      fn(element);
      // Deleted at each turn so that a long list doesn't fill the local reference table; fn must
      // copy what it needs and not keep the element.
      m_env->DeleteLocalRef(element);
    }
  }
  m_env->DeleteLocalRef(cls);
}

void KXJavaReader::forEach(jobject object, const char* name, const std::function<void(jobject)>& fn) {
  jobject vector = objectField(object, name, kVectorSig);
  if (!vector) return;
  forEachOf(vector, fn);
  m_env->DeleteLocalRef(vector);
}

void KXJavaReader::read(jobject o, loginRet_& out) {
  // The reset comes before the null check, so a null object gives a default record and a reused
  // one doesn't keep its old tokens.
  out = loginRet_{};
  if (!o) return;
  out.flag = intField(o, "flag");
  out.desc = text(o, "desc");
  out.platform = intField(o, "platform");
  out.open_id = text(o, "open_id");
  forEach(o, "token", [&](jobject t) {
    // The braces fill TokenRet by position, so these reads must stay in the order of its members.
    out.token.push_back(TokenRet{intField(t, "type"), text(t, "value"), longField(t, "expiration")});
  });
  out.user_id = text(o, "user_id");
  out.pf = text(o, "pf");
  out.pf_key = text(o, "pf_key");
}

void KXJavaReader::read(jobject o, WakeupRet& out) {
  out = WakeupRet{};
  if (!o) return;
  out.flag = intField(o, "flag");
  out.platform = intField(o, "platform");
  out.open_id = text(o, "open_id");
  out.media_tag_name = text(o, "media_tag_name");
  out.desc = text(o, "desc");
  out.lang = text(o, "lang");
  out.country = text(o, "country");
  out.messageExt = text(o, "messageExt");
  forEach(o, "extInfo", [&](jobject kv) { out.extInfo.push_back(KVPair{text(kv, "key"), text(kv, "value")}); });
}

void KXJavaReader::read(jobject o, ShareRet& out) {
  out = ShareRet{};
  if (!o) return;
  out.platform = intField(o, "platform");
  out.flag = intField(o, "flag");
  out.desc = text(o, "desc");
  out.extInfo = text(o, "extInfo");
}

void KXJavaReader::read(jobject o, RelationRet& out, bool withLanguage) {
  out = RelationRet{};
  if (!o) return;
  out.flag = intField(o, "flag");
  out.desc = text(o, "desc");
  forEach(o, "persons", [&](jobject p) {
    PersonInfo info;
    info.nickName = text(p, "nickName");
    info.openId = text(p, "openId");
    info.gender = text(p, "gender");
    info.pictureSmall = text(p, "pictureSmall");
    info.pictureMiddle = text(p, "pictureMiddle");
    info.pictureLarge = text(p, "pictureLarge");
    info.province = text(p, "province");
    info.city = text(p, "city");
    info.distance = floatField(p, "distance");
    info.isFriend = boolField(p, "isFriend");
    // Without the flag, lang and country keep their defaults and no lookup is tried for them.
    if (withLanguage) {
      info.lang = text(p, "lang");
      info.country = text(p, "country");
    }
    out.persons.push_back(std::move(info));
  });
}

// The Java fields of a notice carry an "m" prefix, unlike those of the other records. A misspelt
// name shows up only as a default value, not as an error.
void KXJavaReader::read(jobject o, NoticeInfo& out) {
  out = NoticeInfo{};
  if (!o) return;
  out.noticeId = text(o, "mNoticeId");
  out.openId = text(o, "mOpenId");
  out.noticeUrl = text(o, "mNoticeUrl");
  out.noticeType = enumField(o, "mNoticeType", "com/varnel/pylk/notice/eMSG_NOTICETYPE");
  out.noticeScene = text(o, "mNoticeScene");
  out.noticeStartTime = text(o, "mNoticeStartTime");
  out.noticeEndTime = text(o, "mNoticeEndTime");
  out.contentType = enumField(o, "mNoticeContentType", "com/varnel/pylk/notice/eMSG_CONTENTTYPE");
  out.noticeTitle = text(o, "mNoticeTitle");
  out.noticeContent = text(o, "mNoticeContent");
  // Each picture's screen direction is an enum of its own, read through val() like the two enums
  // of the notice itself.
  forEach(o, "mNoticePics", [&](jobject p) {
    out.pics.push_back(PicInfo{enumField(p, "mScreenDir", "com/varnel/pylk/notice/ePYLK_SCREENDIR"),
                               text(p, "mPicUrl"), text(p, "mPicHash")});
  });
  out.contentWebUrl = text(o, "mNoticeContentWebUrl");
}
