// PackageManager: the downloadable resources: a folder under the writable
// path that the file utilities search before the shipped assets, the stored
// resource version, and one download at a time of a resource package (a ZIP
// whose MD5 must match) on a worker thread. The worker reports through a
// locked message list drained on the main thread one message a frame; the
// package unpacks into a staging copy of the folder that replaces the live
// one only when whole, so a failed package leaves the old resources as they
// were. Its construction checks the folder, wiping it when the stored
// version is not above the built-in one or the application version moved on.
#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Ref.h"

#define GAME_RESOURCE_VERSION 100

struct Package {
  std::string url;
  std::string md5;
  std::string fileName;
  int versionCode = 0;
  void reset() {
    url.clear();
    md5.clear();
    fileName.clear();
    versionCode = 0;
  }
};

class PackageManagerDelegateProtocol;

class PackageManager {
 public:
  enum ErrorCode {
    kErrorCreateFile = 0,
    kErrorNetwork = 1,
    kErrorUncompress = 3,
  };

  // One worker report. Kinds: 0 success, 1 progress, 2 error.
  struct _Message {
    int kind = 0;
    int code = 0;
    int64_t downloaded = 0;
    int64_t total = 0;
    int64_t percent = 0;
  };

  // The relay the worker posts to; drained by its per-frame update.
  class Helper : public engine::Ref {
   public:
    explicit Helper(PackageManager* owner);
    ~Helper() override;
    void post(const _Message& message);
    void update(float dt);
    size_t pendingCount();

   private:
    PackageManager* m_owner;
    std::mutex m_lock;
    std::deque<_Message> m_messages;
  };

  static constexpr const char* kVersionKey = "zr-current-version-code";
  static constexpr const char* kClientVersionKey = "zr-current-client-version-code";
  static constexpr const char* kFolder = "gameres/";

  // The instance, its folder checked (after prepareInstance, the check's
  // remaining step runs at this first call).
  static PackageManager* getInstance();
  // Makes the instance with its folder placed and searched, leaving the
  // stored versions' check, which asks the VM for the application's version,
  // to the next getInstance(); for launch work done before the VM exists.
  // False when the downloaded folder holds files, which that check may wipe:
  // nothing should be read through the search paths before it then.
  static bool prepareInstance();

  void check();
  int getVersion() const;
  virtual bool checkUpdate(int version) const { return getVersion() < version; }
  void setCurrentPackage(const Package& package) { m_package = package; }
  const Package& getCurrentPackage() const { return m_package; }
  const std::string& getResourceFolder() const { return m_folder; }
  static std::string calcMd5(const void* data, size_t length);
  // The digest of a file read in blocks; empty when it cannot be read.
  static std::string calcFileMd5(const std::string& path);
  // A package file name the server sent: a plain name inside the folder.
  static bool isSafeFileName(const std::string& name);

  void setDelegate(PackageManagerDelegateProtocol* delegate) { m_delegate = delegate; }
  PackageManagerDelegateProtocol* getDelegate() const { return m_delegate; }
  virtual void update();
  bool isDownloading() const { return m_running; }
  Helper* getHelper() const { return m_helper; }

 protected:
  PackageManager();
  virtual ~PackageManager();

 private:
  friend class Helper;
  explicit PackageManager(bool checkVersions);
  // The folder made and searched first, before the shipped package folder.
  void placeFolder();
  // Wipes the folder when the stored versions say so.
  void checkVersions();
  void wipe();
  // The worker's copy of the package and folder: the main thread may
  // change its own meanwhile.
  void work(Package package, std::string folder);
  bool install(const Package& package, const std::string& folder, std::string& error);
  void deliver(const _Message& message);

  Package m_package;
  Package m_activePackage;  // the one the worker fetches
  std::string m_folder;
  Helper* m_helper = nullptr;
  std::thread m_worker;
  std::atomic<bool> m_running{false};
  PackageManagerDelegateProtocol* m_delegate = nullptr;
};

class PackageManagerDelegateProtocol {
 public:
  virtual ~PackageManagerDelegateProtocol() = default;
  virtual void onError(PackageManager::ErrorCode code) {}
  virtual void onProgress(int64_t percent, int64_t downloadedBytes, int64_t totalBytes) {}
  virtual void onSuccess() {}
};
