// KXPlatform: the publisher SDK's native interface. Each KX operation calls
// the static Java method of the same name on the SDK's API class, converting
// texts, byte buffers, lists and enumerations to Java values and the result
// back. It keeps the two observers the SDK reports through, and holds a
// login result or wake-up that arrives before a platform observer is set.
// Without the SDK's Java classes every operation does nothing and returns
// false, 0 or "".
#pragma once
#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/KXPlatformTypes.h"

class KXPlatformObserver;
class KXSaveUpdateObserver;
class RVMessageTypeInfo;
class RVMessageButton;

class KXPlatform {
 public:
  static constexpr const char* kApiClass = "com/varnel/pylk/api/KXPlatform";
  static constexpr const char* kLoginRetClass = "com/varnel/pylk/api/LoginRet";

  static KXPlatform* GetInstance();
  virtual ~KXPlatform();

  // Stores the VM and keeps global references to the API and login-record
  // classes (null when missing). Called once by the library's load hook.
  void init(JavaVM* vm);
  JavaVM* getVm() const { return m_vm; }
  void setVM(JavaVM*) {}

  // A null observer is refused. Setting one delivers a pending wake-up and
  // then a pending login result, both.
  void KXSetObserver(KXPlatformObserver* observer);
  KXPlatformObserver* GetObserver() const { return m_observer; }
  void KXSetSaveUpdateObserver(KXSaveUpdateObserver* observer);
  KXSaveUpdateObserver* GetSaveUpdateObserver() const { return m_saveUpdateObserver; }

  void setLoginRet(loginRet_& ret);
  void setWakeup(WakeupRet& ret);
  loginRet_& getLoginRet() { return m_loginRet; }
  WakeupRet& getWakeup() { return m_wakeup; }

  void KXLogin(_ePlatform platform);
  bool KXSwitchUser(bool flag);
  bool KXLogout();
  void KXSetPermission(int permissions);
  void KXLoginWithLocalInfo();
  // Fills out from the SDK's stored record; returns its platform.
  int KXGetLoginRecord(loginRet_& out);

  void KXSendToPemba(const unsigned char* title, const unsigned char* desc, const unsigned char* mediaTagName,
                     const unsigned char* thumbData, int thumbDataLen, const unsigned char* messageExt);
  void KXSendToPembaWithPhoto(_ePembaScene scene, const unsigned char* mediaTagName, const unsigned char* imgData,
                              int imgDataLen);
  void KXSendToPembaWithPhoto(_ePembaScene scene, const unsigned char* mediaTagName, const unsigned char* imgData,
                              int imgDataLen, const unsigned char* messageExt, const unsigned char* messageAction);
  void KXSendToPembaWithMusic(_ePembaScene scene, const unsigned char* title, const unsigned char* desc,
                              const unsigned char* musicUrl, const unsigned char* musicDataUrl,
                              const unsigned char* mediaTagName, const unsigned char* imgData, int imgDataLen,
                              const unsigned char* messageExt, const unsigned char* messageAction);
  void KXSendToLumo(_eLumoScene scene, const unsigned char* title, const unsigned char* desc,
                    const unsigned char* url, const unsigned char* imgUrl, int imgUrlLen);
  void KXSendToLumoWithPhoto(_eLumoScene scene, const unsigned char* imgFilePath);
  void KXSendToLumoWithMusic(_eLumoScene scene, const unsigned char* title, const unsigned char* desc,
                             const unsigned char* musicUrl, const unsigned char* musicDataUrl,
                             const unsigned char* imgUrl);
  bool KXSendToLumoGameFriend(int act, const unsigned char* friendOpenId, const unsigned char* title,
                              const unsigned char* summary, const unsigned char* targetUrl,
                              const unsigned char* imgUrl, const unsigned char* previewText,
                              const unsigned char* gameTag, const unsigned char* extInfo);
  bool KXSendToLumoGameFriend(int act, const unsigned char* friendOpenId, const unsigned char* title,
                              const unsigned char* summary, const unsigned char* targetUrl,
                              const unsigned char* imgUrl, const unsigned char* previewText,
                              const unsigned char* gameTag);
  bool KXSendToRVGameFriend(const unsigned char* friendOpenId, const unsigned char* title,
                            const unsigned char* description, const unsigned char* mediaId,
                            const unsigned char* messageExt, const unsigned char* mediaTagName,
                            const unsigned char* extInfo);
  bool KXSendToRVGameFriend(const unsigned char* friendOpenId, const unsigned char* title,
                            const unsigned char* description, const unsigned char* mediaId,
                            const unsigned char* messageExt, const unsigned char* mediaTagName);
  bool KXSendMessageToPembaGameCenter(const unsigned char* friendOpenId, const unsigned char* title,
                                      const unsigned char* content, RVMessageTypeInfo* type,
                                      RVMessageButton* button, const unsigned char* extInfo);

  bool KXQueryLumoMyInfo();
  bool KXQueryLumoGameFriendsInfo();
  bool KXQueryRVMyInfo();
  bool KXQueryRVGameFriendsInfo();
  void KXGetNearbyPersonInfo();
  bool KXCleanLocation();
  void KXJoinLumoGroup(const unsigned char* key);
  void KXBindLumoGroup(const unsigned char* unionId, const unsigned char* zoneId, const unsigned char* unionName,
                       const unsigned char* roleId);
  void KXAddGameFriendToLumo(const unsigned char* friendOpenId, const unsigned char* desc,
                             const unsigned char* message);
  bool KXCheckApiSupport(_ApiName api);
  bool KXIsPlatformInstalled(_ePlatform platform);
  bool KXIsPlatformSupportApi(_ePlatform platform);
  std::string KXGetPlatformAPPVersion(_ePlatform platform);
  void KXRefreshRVToken();
  // A null custom info passes a Java null.
  std::string KXGetPf(const unsigned char* gameCustomInfo = nullptr);
  std::string KXGetPfKey();
  std::string KXGetVersion();
  std::string KXGetChannelId();
  std::string KXGetRegisterChannelId();
  bool KXFeedback(const unsigned char* game, const unsigned char* txt);
  void KXFeedback(const unsigned char* body);
  void KXEnableCrashReport(bool crashReports, bool analytics);
  void KXTestSpeed(const std::vector<std::string>& addresses);
  void KXReportEvent(const unsigned char* name, const unsigned char* body, bool isRealTime);
  void KXReportEvent(const unsigned char* name, const std::vector<KVPair>& params, bool isRealTime);
  void KXLogPlatformSDKVersion();
  void KXShowNotice(_eMSG_NOTICETYPE type, const unsigned char* scene);
  void KXHideScrollNotice();
  std::vector<NoticeInfo> KXGetNoticeData(_eMSG_NOTICETYPE type, const unsigned char* scene);
  void KXOpenUrl(const unsigned char* url);
  bool KXOpenUlvoCenter(const unsigned char* text);
  void KXStartCommonUpdate();
  void KXStartSaveUpdate();
  void KXCheckNeedUpdate();
  int KXCheckZEBInstalled();

  // The global API class reference (null before init or without the SDK).
  jclass apiClass() const { return m_apiClass; }
  // The global reference of one of the SDK's enum classes, or null; looked up
  // at its first use.
  jclass enumClass(const char* name);

  static constexpr const char* kPlatformEnum = "com/varnel/pylk/consts/EPlatform";
  static constexpr const char* kPembaSceneEnum = "com/varnel/pylk/api/ePembaScene";
  static constexpr const char* kLumoSceneEnum = "com/varnel/pylk/api/eLumoScene";
  static constexpr const char* kNoticeTypeEnum = "com/varnel/pylk/notice/eMSG_NOTICETYPE";
  static constexpr const char* kApiNameEnum = "com/varnel/pylk/lumo/ApiName";

 private:
  KXPlatform() = default;

  JavaVM* m_vm = nullptr;
  WakeupRet m_wakeup;
  loginRet_ m_loginRet;
  bool m_wakeupPending = false;
  bool m_loginPending = false;
  KXSaveUpdateObserver* m_saveUpdateObserver = nullptr;
  KXPlatformObserver* m_observer = nullptr;
  // A class of the SDK besides the API class: looked up at its first use
  // through the API class's loader, which any thread can ask (FindClass on a
  // thread the VM did not start would not see the application's classes),
  // and held from then on.
  struct LazyClass {
    const char* name;
    jclass cls = nullptr;
    bool looked = false;
  };
  jclass lazyClass(LazyClass& slot);

  jclass m_apiClass = nullptr;
  std::mutex m_lazyMutex;
  LazyClass m_loginRetClass{kLoginRetClass};
  std::vector<LazyClass> m_enumClasses;
};
