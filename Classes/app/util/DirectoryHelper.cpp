/*
 * Creates folders and removes whole folder trees. Removal opens the top folder without following a
 * link, lets removeContents empty it depth first, then removes the folder itself by path. A
 * failure below does not stop the work: the remaining entries are still tried, and the result
 * turns false.
 */
#include "app/util/DirectoryHelper.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/AppUtilJni.h"

namespace {

void logRemoval(int result, const std::string& path) {
  engine::log("[DirectoryHelper]result = %d, Delete %s", result, path.c_str());
}

// Empties the folder open as fd (which this takes over). Every step goes
// through the parent's descriptor with O_NOFOLLOW, so a link swapped in while
// we work cannot lead us out of the tree.
bool removeContents(int fd, const std::string& path, int depth) {
  // On success the stream owns fd and closedir closes it; on failure fd is still ours to close.
  DIR* dir = fdopendir(fd);
  if (!dir) {
    engine::log("Error opendir(): %s: %s", path.c_str(), std::strerror(errno));
    ::close(fd);
    return false;
  }
  // Names first: removing entries while reading the folder is unspecified.
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  // This descriptor belongs to the stream, so closedir has to wait until the loop is done.
  int dfd = dirfd(dir);
  bool ok = true;
  for (const std::string& name : names) {
    std::string child = path + "/" + name;
    struct stat st;
    // Without following, a link to a folder is seen as a link and goes to the plain unlink below.
    if (fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      // The top folder has depth 0, so with a limit of 64 folders down to depth 63 are emptied.
      // Each open level holds a descriptor.
      if (depth + 1 >= DirectoryHelper::kMaxRemoveDepth) {
        engine::log("[DirectoryHelper]too deep, left %s", child.c_str());
        ok = false;
        continue;
      }
      int cfd = openat(dfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (cfd < 0) {
        engine::log("Error opendir(): %s: %s", child.c_str(), std::strerror(errno));
        ok = false;
        continue;
      }
      if (!removeContents(cfd, child, depth + 1)) ok = false;
      int rc = unlinkat(dfd, name.c_str(), AT_REMOVEDIR);
      logRemoval(rc, child);
      if (rc != 0) ok = false;
    } else {
      int rc = unlinkat(dfd, name.c_str(), 0);
      logRemoval(rc, child);
      if (rc != 0) ok = false;
    }
  }
  closedir(dir);
  return ok;
}

}  // namespace

bool DirectoryHelper::createDirectory(const char* path) {
  if (!path || !*path) return false;
  if (::mkdir(path, 0755) == 0) return true;
  // EEXIST is also reported when a plain file has that name, hence the check of what stands there.
  if (errno != EEXIST) return false;
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool DirectoryHelper::createDirectoryOnSDCard(const char* name) { return name && createFolderOnSDCardJNI(name); }

bool DirectoryHelper::removeDirectoryRecursive(const char* path) {
  if (!path) return false;
  int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    engine::log("Error opendir(): %s: %s", path, std::strerror(errno));
    return false;
  }
  // removeContents closes fd on every path, so it must not be used or closed after this.
  bool ok = removeContents(fd, path, 0);
  int rc = ::rmdir(path);
  logRemoval(rc, path);
  return ok && rc == 0;
}
