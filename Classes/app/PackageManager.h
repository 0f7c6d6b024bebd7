// PackageManager: the downloadable resources: a folder under the writable
// path that the file utilities search before the shipped assets, and the
// stored resource version. Its construction checks the folder, wiping it
// when the stored version is not above the built-in one or the application
// version moved on.
#pragma once
#include <string>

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

class PackageManager {
 public:
  static constexpr const char* kVersionKey = "zr-current-version-code";
  static constexpr const char* kClientVersionKey = "zr-current-client-version-code";
  static constexpr const char* kFolder = "gameres/";

  static PackageManager* getInstance();

  void check();
  int getVersion() const;
  virtual bool checkUpdate(int version) const { return getVersion() < version; }
  void setCurrentPackage(const Package& package) { m_package = package; }
  const Package& getCurrentPackage() const { return m_package; }
  const std::string& getResourceFolder() const { return m_folder; }
  static std::string calcMd5(const void* data, size_t length);

 protected:
  PackageManager();
  virtual ~PackageManager() = default;

 private:
  void wipe();

  Package m_package;
  std::string m_folder;
};
