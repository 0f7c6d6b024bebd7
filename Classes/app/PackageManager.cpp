#include "app/PackageManager.h"

#include <tomcrypt.h>

#include <cstdio>

#include "app/util/DirectoryHelper.h"
#include "app/util/VersionUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "platform/HardwareUtil.h"

using namespace engine;

PackageManager* PackageManager::getInstance() {
  static PackageManager* instance = new PackageManager;
  return instance;
}

PackageManager::PackageManager() { check(); }

int PackageManager::getVersion() const {
  return UserDefault::getInstance()->getIntegerForKey(kVersionKey, GAME_RESOURCE_VERSION);
}

void PackageManager::check() {
  FileUtils* files = FileUtils::getInstance();
  m_folder = files->getWritablePath() + kFolder;
  DirectoryHelper::createDirectory(m_folder.c_str());
  // Downloaded files first, then the shipped package folder, then the
  // engine's own roots (the search paths it had before).
  std::vector<std::string> paths{m_folder, kFolder};
  for (const std::string& p : files->getSearchPaths()) {
    if (p != m_folder && p != kFolder) paths.push_back(p);
  }
  files->setSearchPaths(paths);

  UserDefault* store = UserDefault::getInstance();
  if (GAME_RESOURCE_VERSION >= store->getIntegerForKey(kVersionKey, -1)) wipe();
  const std::string appVersion = HardwareUtil::getBundleVersionName();
  if (VersionUtil::compare(store->getStringForKey(kClientVersionKey, "0.0.0.0"), appVersion) < 0) {
    store->setStringForKey(kClientVersionKey, appVersion);
    wipe();
  }
}

void PackageManager::wipe() {
  UserDefault* store = UserDefault::getInstance();
  store->setIntegerForKey(kVersionKey, GAME_RESOURCE_VERSION);
  if (!store->flush()) engine::logTag("PackageManager", "the stored resource version could not be written");
  DirectoryHelper::removeDirectoryRecursive(m_folder.c_str());
  DirectoryHelper::createDirectory(m_folder.c_str());
}

std::string PackageManager::calcMd5(const void* data, size_t length) {
  hash_state md;
  unsigned char digest[16];
  md5_init(&md);
  md5_process(&md, static_cast<const unsigned char*>(data), static_cast<unsigned long>(length));
  md5_done(&md, digest);
  char hex[33];
  for (int i = 0; i < 16; ++i) std::snprintf(hex + i * 2, 3, "%02x", digest[i]);
  return std::string(hex, 32);
}
