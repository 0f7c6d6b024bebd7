// PYLKManager: the game's client of the publisher SDK. It keeps the SDK login
// (platform, open id, access, pay and refresh tokens), the profiles of the
// player and the messenger friends with a file cache of their icons, and
// offers the SDK operations the screens need: logins, shares, purchases, the
// web view, the self-update and the device record "vlog". The SDK's callbacks
// arrive on Java threads: all state is guarded by the manager's lock, and the
// game hears of changes only through the cross-thread notification queue.
// The first call of getInstance must come from the main thread.
#pragma once
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "platform/KXPlatformTypes.h"

namespace engine {
class Dictionary;
}
class Lock;
class PYLKSaveUpdateObserver;

struct PYLKUserIcon {
  std::string openId;
  std::string url;
};

class PYLKManager : public engine::Ref {
 public:
  enum ShareKind { kShareKindInvite = 0, kShareKindFriendMessage = 1, kShareKindPhoto = 2 };

  static constexpr const char* kLoginFinish = "pylk_notify_loginfinish";
  static constexpr const char* kSwitchUser = "pylk_notify_switch_user";
  static constexpr const char* kShareSuccess = "notify_pylk_share_success";
  static constexpr const char* kShareFail = "notify_pylk_share_fail";
  static constexpr const char* kPurchaseNeedLogin = "pylk_notify_purchase_need_login";
  static constexpr const char* kPurchaseSuccess = "pylk_notify_purchase_success";
  static constexpr const char* kPurchaseFail = "pylk_notify_purchase_fail";
  static constexpr const char* kPurchaseFinish = "pylk_notify_purchase_finish";
  static constexpr const char* kWebPicDownloaded = "webpic_download_notify";
  static constexpr const char* kDefaultIcon = "UI/share_960/default_sns_icon.png";
  // An icon younger than this (seconds) is not fetched again.
  static constexpr long long kIconMaxAge = 86400;
  // The game's forum page, shown by Lumo invitations.
  static constexpr const char* kForumUrl = "https://forum.zr.invalid/game";

  // Hands one picture download to the web-picture worker: address, download
  // file, final picture. The application shell connects it at start.
  using IconDownloader = std::function<void(const std::string& url, const std::string& downloadPath,
                                            const std::string& finalPath)>;

  static PYLKManager* getInstance();

  bool login(int platform);
  bool loginWithLocalInfo();
  bool logout();
  void switchUser(bool flag);
  void openUrl(const std::string& url);

  std::string getOpenId();
  std::string getAccessToken();
  std::string getPayToken();
  std::string getRefreshToken();
  std::string getPf();
  std::string getPfKey();
  int getPlatform();
  bool isLogin();

  void requestMyInfo();
  void requestFriendsInfo();
  std::string getNick(const std::string& openId);
  PersonInfo getPersonInfo(const std::string& openId);
  void addPersonInfos(const std::vector<PersonInfo>& persons);
  void addPersonInfo(const PersonInfo& person);
  std::string getIconPath(const std::string& openId);

  bool purchaseIap(const std::string& productId, int gems, int zoneId);
  void sendToFriend(const std::string& friendOpenId, const std::string& title, const std::string& summary,
                    const std::string& targetUrl, int tagIndex);
  void sendMsg(bool feed, const std::string& title, const std::string& description);
  void sendWithPhoto(int scene, const std::string& path);
  bool checkClientInstall(int platform);

  void checkAndroidAppUpdateInfo();
  void startAndroidNormalUpdate();
  void startAndroidSaveUpdate();
  bool isZEBInstalled();
  PYLKSaveUpdateObserver* getSaveUpdateObserver();
  bool hasAvailableNotice();
  void showAlertNotice();

  int getLastShareType();
  int getLastShareBigPicSceneType();
  void setWebAppIconUrl(const std::string& url);
  void setIconDownloader(IconDownloader downloader);

  void setLoginResult(bool success, const std::string& openId, const std::string& accessToken,
                      const std::string& payToken, const std::string& refreshToken, int platform);
  void reset();
  // The per-frame step: one icon check, then queues icons for new profiles.
  void update(float dt);
  void checkIconDownload();
  size_t getIconQueueSize();
  void onIconDownloadSuccess(engine::Ref* object);

  // The device record every passport login carries: 16 text values.
  static engine::Dictionary* getVLogInfo();

  int getRealPlatformOfGuest(const std::string&) { return 2; }
  bool checkIsGuest(int) { return false; }
  void postLogin() {}
  void setupIap() {}
  void resetGuestInfo() {}

 private:
  PYLKManager();
  ~PYLKManager() override;
  void resetLocked();
  void addPersonInfoLocked(const PersonInfo& person);
  void showMessage(const std::string& text);

  std::string m_openId;
  std::string m_accessToken;
  std::string m_payToken;
  std::string m_refreshToken;
  std::map<std::string, PersonInfo> m_persons;
  std::list<PYLKUserIcon> m_icons;
  int m_platform = 0;
  Lock* m_lock;
  bool m_personsChanged = false;
  std::string m_webAppIconUrl;
  int m_lastShareKind = kShareKindInvite;
  int m_lastPhotoScene = 0;
  IconDownloader m_downloader;
};
