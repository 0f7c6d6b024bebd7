/*
 * Passes the game's requests to the SDK, choosing the call by the platform of the current login,
 * and keeps what comes back. PYLKObserver brings login results to setLoginResult and profiles to
 * addPersonInfos, which raises a flag for the per-frame update. update hands at most one queued
 * icon a frame to the downloader, then refills the queue if the flag is up; onIconDownloadSuccess
 * stamps a finished icon so that it is left alone for a day. Methods ending in Locked expect the
 * caller to hold m_lock, and the lock is released before files, the SDK or Java are called.
 */
#include "platform/PYLKManager.h"

#include <cstdio>

#include "app/util/AsyncNotificationCenter.h"
#include "app/util/Lock.h"
#include "app/util/SmartLock.h"
#include "engine/Clock.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"
#include "engine/Scheduler.h"
#include "engine/String.h"
#include "platform/AppUtilJni.h"
#include "platform/HardwareUtil.h"
#include "platform/IapUtilJni.h"
#include "platform/KXPlatform.h"
#include "platform/PYLKCache.h"
#include "platform/PYLKSaveUpdateObserver.h"

namespace {

// sendToFriend picks from this list by tagIndex, so the order matters to its callers, and its
// upper bound of 4 must follow the length of the list.
const char* const kFriendTags[] = {"MSG_INVITE", "MSG_FRIEND_EXCEED", "MSG_HEART_SEND", "MSG_SHARE_FRIEND_PVP"};

// The SDK takes text as unsigned bytes. The pointer belongs to the string passed in and is good
// only while that string lives; a temporary lasts until the end of the full expression.
const unsigned char* u(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.c_str()); }
const unsigned char* u(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

KXPlatform* sdk() { return KXPlatform::GetInstance(); }

void putText(engine::Dictionary* d, const char* key, const std::string& value) {
  d->setObject(engine::String::create(value), key);
}

// Keeps a carrier or network without a name from leaving an empty value in the device record.
std::string orNull(const std::string& s) { return s.empty() ? "NULL" : s; }

}  // namespace

// The first call runs the constructor, which registers with the scheduler and the notification
// center; later calls, also those from SDK threads, only read the pointer.
PYLKManager* PYLKManager::getInstance() {
  static PYLKManager* instance = new PYLKManager();
  return instance;
}

// m_lock is made in the initializer list because reset, called in the body, already takes it.
PYLKManager::PYLKManager() : m_lock(new Lock()) {
  reset();
  engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
  engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&PYLKManager::onIconDownloadSuccess),
                                                         kWebPicDownloaded);
  sdk()->KXEnableCrashReport(true, true);
}

// Both registrations are undone first, so that no update can run against a deleted lock.
PYLKManager::~PYLKManager() {
  engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  engine::NotificationCenter::getInstance()->removeAllObservers(this);
  delete m_lock;
}

// ---- login ----

bool PYLKManager::login(int platform) {
  // Only Pemba is refused without its client; a Lumo login goes to the SDK either way. True means
  // that the login was started; its outcome comes through PYLKObserver::OnLoginNotify.
  if (platform == ePlatform_Pemba && !checkClientInstall(platform)) return false;
  sdk()->KXLogin(static_cast<_ePlatform>(platform));
  return true;
}

bool PYLKManager::loginWithLocalInfo() {
  loginRet_ record;
  int platform = sdk()->KXGetLoginRecord(record);
  // The stored record counts only if it names a platform and an open id and carries flag 0;
  // otherwise no login is started.
  if (platform == 0 || record.open_id.empty() || record.flag != 0) return false;
  sdk()->KXLoginWithLocalInfo();
  return true;
}

bool PYLKManager::logout() { return sdk()->KXLogout(); }
void PYLKManager::switchUser(bool flag) { sdk()->KXSwitchUser(flag); }
void PYLKManager::openUrl(const std::string& url) { sdk()->KXOpenUrl(u(url)); }

std::string PYLKManager::getOpenId() {
  // The text is copied while the lock is held, so a login result arriving on an SDK thread cannot
  // change it halfway. The token getters below work the same way.
  SmartLock guard(m_lock);
  return m_openId;
}
std::string PYLKManager::getAccessToken() {
  SmartLock guard(m_lock);
  return m_accessToken;
}
std::string PYLKManager::getPayToken() {
  SmartLock guard(m_lock);
  return m_payToken;
}
std::string PYLKManager::getRefreshToken() {
  SmartLock guard(m_lock);
  return m_refreshToken;
}
std::string PYLKManager::getPf() { return sdk()->KXGetPf(nullptr); }
std::string PYLKManager::getPfKey() { return sdk()->KXGetPfKey(); }
int PYLKManager::getPlatform() {
  SmartLock guard(m_lock);
  return m_platform;
}
bool PYLKManager::isLogin() {
  SmartLock guard(m_lock);
  // The open id alone marks a login: setLoginResult never stores an empty one, and resetLocked
  // clears it.
  return !m_openId.empty();
}

void PYLKManager::setLoginResult(bool success, const std::string& openId, const std::string& accessToken,
                                 const std::string& payToken, const std::string& refreshToken, int platform) {
  SmartLock guard(m_lock);
  // A failed login, or one without an open id, ends the former session and drops its profiles and
  // icon queue. resetLocked is called rather than reset because the lock is already held.
  if (!success || openId.empty()) {
    resetLocked();
    return;
  }
  m_openId = openId;
  m_accessToken = accessToken;
  m_payToken = payToken;
  m_refreshToken = refreshToken;
  m_platform = platform;
}

void PYLKManager::reset() {
  SmartLock guard(m_lock);
  resetLocked();
}

// The web app icon address and the downloader are left as they are, since they are set apart from
// any login.
void PYLKManager::resetLocked() {
  m_openId.clear();
  m_accessToken.clear();
  m_payToken.clear();
  m_refreshToken.clear();
  m_platform = 0;
  m_persons.clear();
  m_icons.clear();
  m_personsChanged = false;
  m_lastShareKind = kShareKindInvite;
  m_lastPhotoScene = 0;
}

// ---- profiles and icons ----

void PYLKManager::requestMyInfo() {
  int platform = getPlatform();
  // Without a login, or on a platform other than the two below, nothing is asked. Profiles from
  // the SDK come in through PYLKObserver::OnRelationNotify.
  if (!isLogin()) return;
  if (platform == ePlatform_Pemba) sdk()->KXQueryRVMyInfo();
  if (platform == ePlatform_Lumo) sdk()->KXQueryLumoMyInfo();
}

void PYLKManager::requestFriendsInfo() {
  int platform = getPlatform();
  if (!isLogin()) return;
  if (platform == ePlatform_Pemba) sdk()->KXQueryRVGameFriendsInfo();
  if (platform == ePlatform_Lumo) sdk()->KXQueryLumoGameFriendsInfo();
}

std::string PYLKManager::getNick(const std::string& openId) {
  SmartLock guard(m_lock);
  // Looked up with find, so that an unknown id gives an empty text and adds nothing to the map.
  auto it = m_persons.find(openId);
  return it == m_persons.end() ? std::string() : it->second.nickName;
}

PersonInfo PYLKManager::getPersonInfo(const std::string& openId) {
  SmartLock guard(m_lock);
  return m_persons[openId];
}

void PYLKManager::addPersonInfos(const std::vector<PersonInfo>& persons) {
  SmartLock guard(m_lock);
  for (const PersonInfo& p : persons) addPersonInfoLocked(p);
}

void PYLKManager::addPersonInfo(const PersonInfo& person) {
  SmartLock guard(m_lock);
  addPersonInfoLocked(person);
}

void PYLKManager::addPersonInfoLocked(const PersonInfo& person) {
  // The player's own profile comes without its open id.
  std::string key = person.openId.empty() ? m_openId : person.openId;
  // After a login as "A1", a profile with an empty id is stored under "A1" and its openId is
  // filled in to match. Without a login the key stays empty, and checkIconDownload passes over
  // such an entry.
  PersonInfo stored = person;
  stored.openId = key;
  // A second profile with the same key replaces the first as a whole, and the flag makes the next
  // checkIconDownload queue icons again.
  m_persons[key] = stored;
  m_personsChanged = true;
}

std::string PYLKManager::getIconPath(const std::string& openId) {
  // An id that cannot name a file, or has no picture yet, gets the default icon. Age is not looked
  // at here, so an old picture stays in use while a newer one is being fetched.
  if (PYLKCache::isSafeName(openId)) {
    std::string path = PYLKCache::iconPath(openId);
    if (engine::FileUtils::getInstance()->isFileExist(path)) return path;
  }
  return kDefaultIcon;
}

// Connect it before profiles arrive: an icon taken from the queue while no downloader is set is
// not put back.
void PYLKManager::setIconDownloader(IconDownloader downloader) { m_downloader = std::move(downloader); }

size_t PYLKManager::getIconQueueSize() {
  SmartLock guard(m_lock);
  return m_icons.size();
}

void PYLKManager::update(float) { checkIconDownload(); }

// Handles one queued icon first and refills the queue last, so the icons of a new profile are
// first looked at in the following frame.
void PYLKManager::checkIconDownload() {
  PYLKUserIcon icon;
  bool have = false;
  {
    // The lock covers just the removal from the queue. The file checks and the downloader run
    // without it, so SDK threads storing profiles do not wait for the disk.
    SmartLock guard(m_lock);
    if (!m_icons.empty()) {
      icon = m_icons.front();
      m_icons.pop_front();
      have = true;
    }
  }
  if (have && !PYLKCache::isSafeName(icon.openId)) {
    engine::logTag("PYLKManager", "icon skipped: the open id cannot name a cache file");
    have = false;
  }
  if (have) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string raw = PYLKCache::rawIconPath(icon.openId);
    std::string picture = PYLKCache::iconPath(icon.openId);
    std::string stamp = PYLKCache::stampPath(icon.openId);
    bool fresh = false;
    // All three files must be there for the icon to count as fresh; a stamp that cannot be read or
    // has no "last" makes it stale.
    if (files->isFileExist(picture) && files->isFileExist(stamp) && files->isFileExist(raw)) {
      if (engine::Dictionary* d = engine::PlistReader::dictionaryFromFile(stamp)) {
        const engine::String* last = d->valueForKey("last");
        // With a "last" of 1000000 the icon is fresh up to and including 1086400 and is fetched
        // again from 1086401 on.
        fresh = last && engine::Clock::nowSeconds() - last->int64Value() <= kIconMaxAge;
      }
    }
    if (!fresh && m_downloader) m_downloader(icon.url, raw, picture);
  }
  SmartLock guard(m_lock);
  if (!m_personsChanged) return;
  m_personsChanged = false;
  // One changed profile queues the known icons again, also those queued before. The freshness test
  // above keeps this cheap, as a fresh icon starts no download.
  for (const auto& [key, person] : m_persons) {
    if (!key.empty() && !person.pictureMiddle.empty()) m_icons.push_back(PYLKUserIcon{key, person.pictureLarge});
  }
}

void PYLKManager::onIconDownloadSuccess(engine::Ref* object) {
  auto* name = dynamic_cast<engine::String*>(object);
  // The notification carries the open id as its text object; another kind of object, or an id that
  // cannot name a file, is ignored.
  if (!name || !PYLKCache::isSafeName(name->getString())) return;
  // The folder has to exist before the stamp can be written. The stamp is written only after a
  // success, so a failed download does not make an icon look fresh.
  engine::FileUtils::getInstance()->createDirectory(PYLKCache::getPath());
  engine::Dictionary* stamp = engine::Dictionary::create();
  putText(stamp, "last", std::to_string(engine::Clock::nowSeconds()));
  engine::PlistWriter::writeToFile(stamp, PYLKCache::stampPath(name->getString()));
}

// ---- purchases and shares ----

bool PYLKManager::purchaseIap(const std::string& productId, int gems, int zoneId) {
  std::string openId, payToken;
  int platform = 0;
  {
    // Open id, pay token and platform are copied under one lock, so they belong to the same login
    // even if a new result arrives meanwhile.
    SmartLock guard(m_lock);
    openId = m_openId;
    payToken = m_payToken;
    platform = m_platform;
  }
  if (openId.empty()) return false;
  std::string sessionId, sessionType;
  // The session names go with the platform of the login; on another platform both stay empty.
  if (platform == ePlatform_Pemba) {
    sessionId = "hy_gameid";
    sessionType = "pm_actoken";
  } else if (platform == ePlatform_Lumo) {
    sessionId = "openid";
    sessionType = "kp_actoken";
  }
  // Numbers travel as text: 60 gems in zone 1 go out as "60" and "1". The true below reports the
  // handover, not a completed purchase.
  buyGameMoneyJNI(openId, payToken, sessionId, sessionType, std::to_string(zoneId), sdk()->KXGetPf(u(productId)),
                  sdk()->KXGetPfKey(), std::to_string(gems));
  return true;
}

void PYLKManager::sendToFriend(const std::string& friendOpenId, const std::string& title, const std::string& summary,
                               const std::string& targetUrl, int tagIndex) {
  if (!isLogin()) return;
  int platform = getPlatform();
  std::string iconUrl;
  {
    SmartLock guard(m_lock);
    // Noted before the SDK is called, so that a listener to the share result can ask
    // getLastShareType what was shared.
    m_lastShareKind = kShareKindFriendMessage;
    iconUrl = m_webAppIconUrl;
  }
  // Indexes 0 to 3 choose a tag, 1 giving "MSG_FRIEND_EXCEED"; any other index sends a null tag.
  const char* tag = tagIndex >= 0 && tagIndex < 4 ? kFriendTags[tagIndex] : nullptr;
  if (platform == ePlatform_Pemba) {
    // The target address and the icon address are not part of this call; they go to Lumo only.
    sdk()->KXSendToRVGameFriend(u(friendOpenId), u(title), u(summary), nullptr, u(""), u(tag), u(""));
  } else if (platform == ePlatform_Lumo) {
    sdk()->KXSendToLumoGameFriend(0, u(friendOpenId), u(title), u(summary), u(targetUrl), u(iconUrl), nullptr,
                                  u(tag), nullptr);
  }
}

void PYLKManager::sendMsg(bool feed, const std::string& title, const std::string& description) {
  int platform = getPlatform();
  // checkClientInstall accepts only Pemba and Lumo, so the else branch below can rely on Lumo.
  if (!isLogin() || !checkClientInstall(platform)) return;
  std::string iconUrl;
  {
    SmartLock guard(m_lock);
    m_lastShareKind = kShareKindInvite;
    iconUrl = m_webAppIconUrl;
  }
  if (platform == ePlatform_Pemba) {
    // The feed flag has no effect for Pemba. The buffer must live through the SDK call, which gets
    // a pointer into it.
    engine::FileUtils::Bytes thumb;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->getFileData(files->fullPathForFilename("raw/256.png"), thumb);
    sdk()->KXSendToPemba(u(title), u(description), u("MSG_INVITE"), thumb.data(), static_cast<int>(thumb.size()),
                         nullptr);
  } else {
    sdk()->KXSendToLumo(feed ? LumoScene_Feed : LumoScene_Chat, u(title), u(description), u(kForumUrl), u(iconUrl),
                        static_cast<int>(iconUrl.size()));
  }
}

void PYLKManager::sendWithPhoto(int scene, const std::string& path) {
  int platform = getPlatform();
  if (!isLogin() || !checkClientInstall(platform)) return;
  {
    SmartLock guard(m_lock);
    m_lastShareKind = kShareKindPhoto;
    m_lastPhotoScene = scene;
  }
  if (platform == ePlatform_Pemba) {
    engine::FileUtils::Bytes picture;
    // Pemba gets the bytes of the picture, so an unreadable or empty file ends the share here. Any
    // nonzero scene means the timeline for Pemba and the feed for Lumo.
    if (!engine::FileUtils::getInstance()->getFileData(path, picture) || picture.empty()) return;
    sdk()->KXSendToPembaWithPhoto(scene != 0 ? PembaScene_Timeline : PembaScene_Session, u("MSG_SHARE_MOMENT"),
                                  picture.data(), static_cast<int>(picture.size()), nullptr,
                                  u("PEMBA_SNS_JUMP_APP"));
  } else {
    // Lumo gets the path instead of the bytes; without an SD card the player sees a message and
    // nothing is sent.
    if (!isSDCardExistJNI()) {
      showMessage("请安装SD卡");
      return;
    }
    sdk()->KXSendToLumoWithPhoto(scene != 0 ? LumoScene_Feed : LumoScene_Chat, u(path));
  }
}

bool PYLKManager::checkClientInstall(int platform) {
  // An unknown platform gives false without a word, while a missing client also shows a message,
  // so callers need not show their own.
  if (platform != ePlatform_Pemba && platform != ePlatform_Lumo) return false;
  if (sdk()->KXIsPlatformInstalled(static_cast<_ePlatform>(platform))) return true;
  showMessage(platform == ePlatform_Lumo ? "请安装最新的手机Lumo客户端" : "请安装最新的Pemba客户端");
  return false;
}

void PYLKManager::showMessage(const std::string& text) { showNativeMsgJNI(text); }

// ---- self-update and notices ----

void PYLKManager::checkAndroidAppUpdateInfo() { sdk()->KXCheckNeedUpdate(); }
void PYLKManager::startAndroidNormalUpdate() { sdk()->KXStartCommonUpdate(); }
void PYLKManager::startAndroidSaveUpdate() { sdk()->KXStartSaveUpdate(); }
// The SDK answers 0 for installed, hence the comparison.
bool PYLKManager::isZEBInstalled() { return sdk()->KXCheckZEBInstalled() == 0; }
PYLKSaveUpdateObserver* PYLKManager::getSaveUpdateObserver() {
  // The cast is unchecked: it holds only as long as the observer registered with the SDK is a
  // PYLKSaveUpdateObserver.
  return static_cast<PYLKSaveUpdateObserver*>(sdk()->GetSaveUpdateObserver());
}
// Uses the same notice type and "94" as showAlertNotice; change them together, or the check would
// speak of a different notice.
bool PYLKManager::hasAvailableNotice() { return !sdk()->KXGetNoticeData(eMSG_NOTICETYPE_ALERT, u("94")).empty(); }
void PYLKManager::showAlertNotice() { sdk()->KXShowNotice(eMSG_NOTICETYPE_ALERT, u("94")); }

int PYLKManager::getLastShareType() {
  SmartLock guard(m_lock);
  return m_lastShareKind;
}
int PYLKManager::getLastShareBigPicSceneType() {
  SmartLock guard(m_lock);
  return m_lastPhotoScene;
}
void PYLKManager::setWebAppIconUrl(const std::string& url) {
  SmartLock guard(m_lock);
  m_webAppIconUrl = url;
}

// ---- the device record ----

engine::Dictionary* PYLKManager::getVLogInfo() {
  engine::Dictionary* d = engine::Dictionary::create();
  char density[32];
  // Two decimals are kept, so a density of 1.5 is written as "1.50".
  std::snprintf(density, sizeof density, "%.2f", static_cast<double>(HardwareUtil::getPixelDensity()));
  // The method is static and reaches the login through getInstance. The one platform number fills
  // both channel fields and is 0 without a login.
  std::string channel = std::to_string(getInstance()->getPlatform());
  putText(d, "PlatID", std::to_string(HardwareUtil::getOSType()));
  putText(d, "ClientVersion", HardwareUtil::getBundleVersionName());
  putText(d, "SystemSoftware", HardwareUtil::getOSDesc());
  putText(d, "SystemHardware", HardwareUtil::getDeviceName());
  putText(d, "TelecomOper", orNull(HardwareUtil::getCarrierName()));
  putText(d, "Network", orNull(HardwareUtil::getNetworkTypeName()));
  putText(d, "ScreenWidth", std::to_string(HardwareUtil::getScreenWidth()));
  putText(d, "ScreenHight", std::to_string(HardwareUtil::getScreenHeight()));
  putText(d, "Density", density);
  putText(d, "LoginChannel", channel);
  putText(d, "RegChannel", channel);
  putText(d, "CpuHardware", HardwareUtil::getCPUTypeName());
  putText(d, "Memory", std::to_string(HardwareUtil::getDeviceMemorySize()));
  putText(d, "GLRender", HardwareUtil::getOpenGLRenderer());
  putText(d, "GLVersion", HardwareUtil::getOpenGLVersion());
  putText(d, "DeviceId", HardwareUtil::uniqueDeviceIdentifier());
  return d;
}
