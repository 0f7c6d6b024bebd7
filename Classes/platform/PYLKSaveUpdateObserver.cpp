/*
 * Keeps the latest report of each kind and tells the game that it changed. Every callback stores
 * its values under the lock, releases it and then posts a notification that carries no data; the
 * listener fetches the values with the matching getter. A new report replaces the former one, so a
 * slow listener sees the latest state and not each step.
 */
#include "platform/PYLKSaveUpdateObserver.h"

#include "app/util/AsyncNotificationCenter.h"
#include "app/util/Lock.h"
#include "app/util/SmartLock.h"

PYLKSaveUpdateObserver gSaveUpdateObserver;

PYLKSaveUpdateObserver::PYLKSaveUpdateObserver() : m_lock(new Lock()) {}
PYLKSaveUpdateObserver::~PYLKSaveUpdateObserver() { delete m_lock; }

void PYLKSaveUpdateObserver::OnCheckNeedUpdateInfo(long newApkSize, std::string newFeature, long patchSize,
                                                   int status, std::string updateDownloadUrl, int updateMethod) {
  {
    SmartLock guard(m_lock);
    // The values follow the field order of SaveUpdateInfo, which differs from the parameter order:
    // patchSize comes second here.
    m_info = SaveUpdateInfo{newApkSize, patchSize, status, updateMethod, std::move(newFeature),
                            std::move(updateDownloadUrl)};
  }
  AsyncNotificationCenter::getInstance()->postNotification(kCheckUpdate);
}

void PYLKSaveUpdateObserver::OnDownloadAppProgressChanged(long receiveDataLen, long totalDataLen) {
  {
    SmartLock guard(m_lock);
    // If 10 of 100 and then 50 of 100 are reported before the game reads, both notifications lead
    // to 50 of 100.
    m_appProgress = DownloadProgress{receiveDataLen, totalDataLen, ""};
  }
  AsyncNotificationCenter::getInstance()->postNotification(kAppProgress);
}

void PYLKSaveUpdateObserver::OnDownloadAppStateChanged(int state, int errorCode, std::string errorMsg) {
  {
    SmartLock guard(m_lock);
    // The url field stays empty for the game's own download; only the ZEB reports fill it.
    m_appState = DownloadState{state, errorCode, "", std::move(errorMsg)};
  }
  AsyncNotificationCenter::getInstance()->postNotification(kAppState);
}

void PYLKSaveUpdateObserver::OnDownloadZEBProgressChanged(std::string url, long receiveDataLen, long totalDataLen) {
  {
    SmartLock guard(m_lock);
    m_zebProgress = DownloadProgress{receiveDataLen, totalDataLen, std::move(url)};
  }
  AsyncNotificationCenter::getInstance()->postNotification(kZebProgress);
}

void PYLKSaveUpdateObserver::OnDownloadZEBStateChanged(std::string url, int state, int errorCode,
                                                       std::string errorMsg) {
  {
    SmartLock guard(m_lock);
    m_zebState = DownloadState{state, errorCode, std::move(url), std::move(errorMsg)};
  }
  AsyncNotificationCenter::getInstance()->postNotification(kZebState);
}

SaveUpdateInfo PYLKSaveUpdateObserver::getSaveUpdateInfo() {
  // The copy is made under the lock, so its sizes and texts come from one and the same report.
  SmartLock guard(m_lock);
  return m_info;
}
DownloadProgress PYLKSaveUpdateObserver::getDownloadAppProgress() {
  SmartLock guard(m_lock);
  return m_appProgress;
}
DownloadState PYLKSaveUpdateObserver::getDownloadAppState() {
  SmartLock guard(m_lock);
  return m_appState;
}
DownloadProgress PYLKSaveUpdateObserver::getDownloadZEBProgress() {
  SmartLock guard(m_lock);
  return m_zebProgress;
}
DownloadState PYLKSaveUpdateObserver::getDownloadZEBState() {
  SmartLock guard(m_lock);
  return m_zebState;
}
