// PYLKSaveUpdateObserver: the game's observer of the self-update through the
// publisher's store. Each report is kept under its own lock and announced by
// a notification through the cross-thread queue; the getters return copies.
#pragma once
#include <string>

#include "platform/KXSaveUpdateObserver.h"

class Lock;

struct SaveUpdateInfo {
  long newApkSize = 0;
  long patchSize = 0;
  int status = 0;
  int updateMethod = 0;
  std::string newFeature;
  std::string updateDownloadUrl;
};
struct DownloadProgress {
  long received = 0;
  long total = 0;
  std::string url;  // the store app's downloads only
};
struct DownloadState {
  int state = 0;
  int errorCode = 0;
  std::string url;  // the store app's downloads only
  std::string errorMsg;
};

class PYLKSaveUpdateObserver : public KXSaveUpdateObserver {
 public:
  static constexpr const char* kCheckUpdate = "pylk_notify_android_checkupdate";
  static constexpr const char* kAppProgress = "pylk_notify_android_downloadappprogress";
  static constexpr const char* kAppState = "pylk_notify_android_downloadappstate";
  static constexpr const char* kZebProgress = "pylk_notify_android_downloadzebprogress";
  static constexpr const char* kZebState = "pylk_notify_android_downloadzebstate";

  PYLKSaveUpdateObserver();
  ~PYLKSaveUpdateObserver() override;

  void OnCheckNeedUpdateInfo(long newApkSize, std::string newFeature, long patchSize, int status,
                             std::string updateDownloadUrl, int updateMethod) override;
  void OnDownloadAppProgressChanged(long receiveDataLen, long totalDataLen) override;
  void OnDownloadAppStateChanged(int state, int errorCode, std::string errorMsg) override;
  void OnDownloadZEBProgressChanged(std::string url, long receiveDataLen, long totalDataLen) override;
  void OnDownloadZEBStateChanged(std::string url, int state, int errorCode, std::string errorMsg) override;

  SaveUpdateInfo getSaveUpdateInfo();
  DownloadProgress getDownloadAppProgress();
  DownloadState getDownloadAppState();
  DownloadProgress getDownloadZEBProgress();
  DownloadState getDownloadZEBState();

 private:
  Lock* m_lock;
  SaveUpdateInfo m_info;
  DownloadProgress m_appProgress;
  DownloadState m_appState;
  DownloadProgress m_zebProgress;
  DownloadState m_zebState;
};

extern PYLKSaveUpdateObserver gSaveUpdateObserver;
