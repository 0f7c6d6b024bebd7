/*
 * Moves a resource package from the server into the searched folder. update() copies the package
 * set by setCurrentPackage() and starts a thread in work(), which downloads, checks the digest and
 * calls install(); its reports go through Helper::post(), and Helper::update() hands them to
 * deliver(). m_running stays true until deliver() sees the final report, which keeps a second
 * download from starting. The stored resource version links download and launch: deliver() raises
 * it after a success, and checkVersions() wipes the folder when it is not above the built-in one.
 */
#include "app/PackageManager.h"

#include <dirent.h>
#include <tomcrypt.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/DownloadTransfer.h"
#include "app/ZipExtractor.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

#include "app/util/DirectoryHelper.h"
#include "app/util/VersionUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "platform/HardwareUtil.h"

using namespace engine;

namespace fs = std::filesystem;

namespace {
PackageManager* s_instance = nullptr;
bool s_versionCheckPending = false;

constexpr const char* kTag = "PackageManager";
constexpr size_t kMd5Block = 64 * 1024;

// install() appends suffixes to the result: with the slash left on, ".staging" would name an entry
// inside the live folder instead of a sibling.
std::string withoutSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// True for an existing folder with no entry at all. Without a downloaded
// package the folder is wiped at every launch; an empty one is already what
// the wipe leaves, so it is kept instead of removed and made again.
bool isEmptyFolder(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (!dir) return false;
  bool empty = true;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    empty = false;
    break;
  }
  closedir(dir);
  return empty;
}
}  // namespace

PackageManager* PackageManager::getInstance() {
  if (!s_instance) {
    s_instance = new PackageManager(true);
  } else if (s_versionCheckPending) {
    // Cleared before the check, so a getInstance() call reached from inside it does not start it
    // again.
    s_versionCheckPending = false;
    s_instance->checkVersions();
  }
  return s_instance;
}

bool PackageManager::prepareInstance() {
  if (!s_instance) {
    s_instance = new PackageManager(false);
    s_versionCheckPending = true;
  }
  return !s_versionCheckPending || isEmptyFolder(s_instance->m_folder);
}

PackageManager::PackageManager() : PackageManager(true) {}

PackageManager::PackageManager(bool checkVersions) {
  if (checkVersions) {
    check();
  } else {
    placeFolder();
  }
  m_helper = new Helper(this);
}

PackageManager::~PackageManager() {
  // The worker posts through m_helper, so it has to end before the helper is released.
  if (m_worker.joinable()) m_worker.join();
  safeRelease(m_helper);
}

// ---------------------------------------------------------------------------
// Relay

PackageManager::Helper::Helper(PackageManager* owner) : m_owner(owner) {
  engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

PackageManager::Helper::~Helper() { engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void PackageManager::Helper::post(const _Message& message) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_messages.push_back(message);
}

size_t PackageManager::Helper::pendingCount() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_messages.size();
}

void PackageManager::Helper::update(float) {
  // The message is taken under the lock but delivered outside it, since a delegate may call
  // pendingCount(), which locks the same non-recursive mutex. Progress 10, 20, 30 followed by a
  // success becomes 30 in this frame and the success in the next.
  _Message message;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_messages.empty()) return;
    message = m_messages.front();
    m_messages.pop_front();
    // A run of progress reports is one delivery: the latest.
    while (message.kind == 1 && !m_messages.empty() && m_messages.front().kind == 1) {
      message = m_messages.front();
      m_messages.pop_front();
    }
  }
  m_owner->deliver(message);
}

// ---------------------------------------------------------------------------
// Download, verification and unpacking

bool PackageManager::isSafeFileName(const std::string& name) {
  // A separator or ".." could lead out of the folder, and an embedded NUL would cut the path short
  // at c_str().
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string PackageManager::calcFileMd5(const std::string& path) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return "";
  hash_state md;
  md5_init(&md);
  std::vector<unsigned char> block(kMd5Block);
  uint64_t total = 0;
  size_t n;
  while ((n = std::fread(block.data(), 1, block.size(), in)) > 0) {
    md5_process(&md, block.data(), static_cast<unsigned long>(n));
    total += n;
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  unsigned char digest[16];
  md5_done(&md, digest);
  // An empty file also gives an empty text, which cannot match a package's digest because update()
  // refuses an empty md5.
  if (failed || total == 0) return "";
  char hex[33];
  // Each call writes two lower-case digits and a NUL that the next call overwrites; the last NUL
  // takes the 33rd byte. work() compares exactly, so a package's md5 has to be lower case too.
  for (int i = 0; i < 16; ++i) std::snprintf(hex + i * 2, 3, "%02x", digest[i]);
  return std::string(hex, 32);
}

void PackageManager::update() {
  if (m_running) return;
  const Package& p = m_package;
  if (p.url.empty() || p.md5.empty() || p.fileName.empty() || p.versionCode <= 0) return;
  // Assigning over a joinable std::thread terminates the program, so an earlier worker is joined
  // first.
  if (m_worker.joinable()) m_worker.join();
  // deliver() needs the version and name of the package that was fetched, even if
  // setCurrentPackage() has changed m_package meanwhile.
  m_activePackage = m_package;
  m_running = true;
  m_worker = std::thread(&PackageManager::work, this, m_activePackage, m_folder);
}

void PackageManager::work(Package package, std::string folder) {
  _Message done;
  done.kind = 2;
  const std::string file = folder + package.fileName;
  // Opening for writing shows before the download whether the file can be created, which gives
  // this failure its own code; a refused name ends the same way.
  FILE* probe = isSafeFileName(package.fileName) ? std::fopen(file.c_str(), "wb") : nullptr;
  if (!probe) {
    done.code = kErrorCreateFile;
    m_helper->post(done);
    return;
  }
  std::fclose(probe);
  std::string error;
  auto progress = [this](int64_t received, int64_t total) {
    _Message m;
    m.kind = 1;
    m.downloaded = received;
    m.total = total;
    m.percent = total > 0 ? received * 100 / total : 0;
    m_helper->post(m);
  };
  if (!DownloadTransfer::fetchToFile(package.url, file, progress, error)) {
    engine::logTag(kTag, "download of %s failed: %s", package.fileName.c_str(), error.c_str());
    done.code = kErrorNetwork;
    m_helper->post(done);
    return;
  }
  if (calcFileMd5(file) != package.md5) {
    engine::logTag(kTag, "%s does not match its digest", package.fileName.c_str());
    done.code = kErrorUncompress;
    m_helper->post(done);
    return;
  }
  if (!install(package, folder, error)) {
    engine::logTag(kTag, "%s not installed: %s", package.fileName.c_str(), error.c_str());
    done.code = kErrorUncompress;
    m_helper->post(done);
    return;
  }
  done.kind = 0;
  m_helper->post(done);
}

bool PackageManager::install(const Package& package, const std::string& folder, std::string& error) {
  const std::string live = withoutSlash(folder);
  const std::string stage = live + ".staging";
  const std::string old = live + ".old";
  std::error_code ec;
  // Both names must be free: the copy would fail on files already in the staging folder, and a
  // rename cannot replace a folder that has entries.
  fs::remove_all(stage, ec);
  fs::remove_all(old, ec);
  // The staging folder starts as the live one, so earlier packages' files
  // stay; the package itself is not part of the resources.
  fs::copy(live, stage, fs::copy_options::recursive, ec);
  if (ec) {
    error = "cannot copy the resource folder: " + ec.message();
    fs::remove_all(stage, ec);
    return false;
  }
  fs::remove(stage + "/" + package.fileName, ec);
  if (!ZipExtractor::extractAll(folder + package.fileName, stage, error)) {
    fs::remove_all(stage, ec);
    return false;
  }
  // The live folder is not moved before extraction has succeeded. The swap is two renames, and if
  // the second fails the old folder gets its name back.
  fs::rename(live, old, ec);
  if (ec) {
    error = "cannot move the old resources aside: " + ec.message();
    fs::remove_all(stage, ec);
    return false;
  }
  fs::rename(stage, live, ec);
  if (ec) {
    error = "cannot put the new resources in place: " + ec.message();
    std::error_code back;
    fs::rename(old, live, back);
    fs::remove_all(stage, back);
    return false;
  }
  fs::remove_all(old, ec);
  return true;
}

void PackageManager::deliver(const _Message& message) {
  if (message.kind != 1) {
    // The worker posts its last message just before it ends.
    if (m_worker.joinable()) m_worker.join();
    // Cleared before the delegate is called, so onError() can start the download again with
    // update().
    m_running = false;
  }
  switch (message.kind) {
    case 1:
      if (m_delegate) m_delegate->onProgress(message.percent, message.downloaded, message.total);
      break;
    case 2:
      if (m_delegate) m_delegate->onError(static_cast<ErrorCode>(message.code));
      break;
    default: {
      UserDefault* store = UserDefault::getInstance();
      // With 100 built in, package version 120 stores 120, which is what passes the first test of
      // checkVersions() at the next launch.
      store->setIntegerForKey(kVersionKey, std::max(GAME_RESOURCE_VERSION, m_activePackage.versionCode));
      if (!store->flush()) engine::logTag(kTag, "the stored resource version could not be written");
      engine::FileUtils::getInstance()->removeFile(m_folder + m_activePackage.fileName);
      m_package.reset();
      m_activePackage.reset();
      if (m_delegate) m_delegate->onSuccess();
      break;
    }
  }
}

int PackageManager::getVersion() const {
  return UserDefault::getInstance()->getIntegerForKey(kVersionKey, GAME_RESOURCE_VERSION);
}

void PackageManager::check() {
  placeFolder();
  checkVersions();
}

void PackageManager::placeFolder() {
  FileUtils* files = FileUtils::getInstance();
  m_folder = files->getWritablePath() + kFolder;
  DirectoryHelper::createDirectory(m_folder.c_str());
  // Downloaded files first, then the shipped package folder, then the
  // engine's own roots (the search paths it had before).
  std::vector<std::string> paths{m_folder, kFolder};
  for (const std::string& p : files->getSearchPaths()) {
    // check() may run more than once; leaving out the two folders here keeps them in front without
    // duplicates.
    if (p != m_folder && p != kFolder) paths.push_back(p);
  }
  files->setSearchPaths(paths);
}

void PackageManager::checkVersions() {
  UserDefault* store = UserDefault::getInstance();
  // With 100 built in, a stored 120 keeps the folder, while a stored 100 or a missing value, read
  // as -1, wipes it.
  if (GAME_RESOURCE_VERSION >= store->getIntegerForKey(kVersionKey, -1)) wipe();
  const std::string appVersion = HardwareUtil::getBundleVersionName();
  if (VersionUtil::compare(store->getStringForKey(kClientVersionKey, "0.0.0.0"), appVersion) < 0) {
    // Set before wipe(), whose flush writes it along with the resource version.
    store->setStringForKey(kClientVersionKey, appVersion);
    wipe();
  }
}

void PackageManager::wipe() {
  UserDefault* store = UserDefault::getInstance();
  // The version goes back before the files go: a wipe cut short then leaves a stored version that
  // makes the next check wipe again.
  store->setIntegerForKey(kVersionKey, GAME_RESOURCE_VERSION);
  if (!store->flush()) engine::logTag("PackageManager", "the stored resource version could not be written");
  if (isEmptyFolder(m_folder)) return;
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
