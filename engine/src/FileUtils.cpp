/*
 * Finds files by name along an ordered list of search directories, reads them whole, and writes
 * files so that a reader sees either the old or the new content. The read methods go through
 * fullPathForFilename, so they share one lookup order, while writing, removing and creating
 * directories take the path as given. Stored directories end in a slash, which lets lookup simply
 * append the name.
 */
#include "engine/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

std::string withSlash(std::string path) {
  // An empty path stays empty: adding a slash would turn "here" into the file system's root.
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readWhole(const std::string& path, FileUtils::Bytes& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  // Sized once from the file's length, read straight into place; what a
  // file that grows meanwhile adds is read on.
  struct stat st;
  // A failed open leaves out untouched, but a read error further on returns false with the bytes
  // read so far still in it.
  if (::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    out.resize(static_cast<size_t>(st.st_size));
    out.resize(std::fread(out.data(), 1, out.size(), f));
  }
  unsigned char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils* instance = new FileUtils;
  return instance;
}

FileUtils::FileUtils() {
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd)) m_writablePath = withSlash(cwd);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  m_searchPaths.clear();
  for (const auto& p : paths) m_searchPaths.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::string p = withSlash(path);
  // Both spellings "res" and "res/" compare equal after withSlash, so adding a known directory
  // again moves it to the front or back instead of listing it twice.
  for (auto it = m_searchPaths.begin(); it != m_searchPaths.end(); ++it) {
    if (*it == p) {
      m_searchPaths.erase(it);
      break;
    }
  }
  if (front) {
    m_searchPaths.insert(m_searchPaths.begin(), p);
  } else {
    m_searchPaths.push_back(p);
  }
}

void FileUtils::setWritablePath(const std::string& path) {
  m_writablePath = withSlash(path);
  createDirectory(m_writablePath);
}

// An absolute name is checked as it is and never searched. Other names try each search directory
// in order, the first hit winning, then the working directory. Directories do not count as hits,
// and an empty result means not found.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return std::string();
  if (isAbsolutePath(name)) return isRegularFile(name) ? name : std::string();
  for (const auto& dir : m_searchPaths) {
    std::string candidate = dir + name;
    if (isRegularFile(candidate)) return candidate;
  }
  return isRegularFile(name) ? name : std::string();
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long FileUtils::getFileSize(const std::string& name) const {
  std::string full = fullPathForFilename(name);
  struct stat st;
  if (full.empty() || ::stat(full.c_str(), &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

bool FileUtils::getFileData(const std::string& name, Bytes& out) const {
  std::string full = fullPathForFilename(name);
  return !full.empty() && readWhole(full, out);
}

// An empty string comes back both for an empty file and for one that cannot be read; getFileData
// tells them apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
  Bytes bytes;
  if (!getFileData(name, bytes)) return std::string();
  return std::string(bytes.begin(), bytes.end());
}

bool FileUtils::getDescrambledFileData(const std::string& name, Bytes& out) const {
  if (!getFileData(name, out)) return false;
  if (m_descramble) m_descramble(out);
  return true;
}

// Without a decipher hook this fails, unlike getDescrambledFileData, which then returns the bytes
// as they were read.
bool FileUtils::getDecipheredFileData(const std::string& name, Bytes& out) const {
  Bytes raw;
  if (!m_decipher || !getFileData(name, raw)) return false;
  return m_decipher(raw, out);
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t length) const {
  // The temporary file sits beside the target, since rename is atomic only within one file system.
  // mkstemp replaces the X's in place, so it needs the writable buffer.
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  const auto* p = static_cast<const unsigned char*>(data);
  size_t left = length;
  while (left > 0) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; EINTR just
    // means try again.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // mkstemp makes the file 0600; settings files are the app's own anyway.
  bool ok = ::fsync(fd) == 0;
  // close comes first in the expression so the descriptor is closed even when fsync failed. Data
  // must reach the disk before the rename gives it the final name.
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool FileUtils::removeFile(const std::string& path) const { return ::unlink(path.c_str()) == 0; }

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  if (isDirectoryExist(path)) return true;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Each parent is made in turn: "/a/b" tries "/a", then "/a/b". Starting one past the last
    // slash skips the leading one.
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty() || isDirectoryExist(partial)) continue;
    // EEXIST is accepted because another process may have made the directory since the check; the
    // final test still catches a plain file in that place.
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return isDirectoryExist(path);
}

}  // namespace engine
