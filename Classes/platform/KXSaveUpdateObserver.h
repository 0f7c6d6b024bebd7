// KXSaveUpdateObserver: what the publisher's store reports about the
// application's self-update: the check, and the progress and state of the
// application and store-app downloads. Called on the SDK's threads.
#pragma once
#include <string>

class KXSaveUpdateObserver {
 public:
  virtual void OnCheckNeedUpdateInfo(long newApkSize, std::string newFeature, long patchSize, int status,
                                     std::string updateDownloadUrl, int updateMethod) = 0;
  virtual void OnDownloadAppProgressChanged(long receiveDataLen, long totalDataLen) = 0;
  virtual void OnDownloadAppStateChanged(int state, int errorCode, std::string errorMsg) = 0;
  virtual void OnDownloadZEBProgressChanged(std::string url, long receiveDataLen, long totalDataLen) = 0;
  virtual void OnDownloadZEBStateChanged(std::string url, int state, int errorCode, std::string errorMsg) = 0;
  virtual ~KXSaveUpdateObserver() = default;
};
