// FileUtils: file access for the game. Relative names are looked up along the
// ordered search paths (downloaded packages first, then the assets); the
// writable path holds settings and caches. Two replaceable hooks post-process
// what is read: the descramble step of scrambled text files and the decipher
// step of table files.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  using Bytes = std::vector<unsigned char>;
  // Rewrites the bytes in place (scrambled text files).
  using DescrambleHook = std::function<void(Bytes&)>;
  // Turns a table file's bytes into its text bytes; false on failure.
  using DecipherHook = std::function<bool(const Bytes& in, Bytes& out)>;

  static FileUtils* getInstance();

  void setSearchPaths(const std::vector<std::string>& paths);
  // front: searched before the others (downloaded packages).
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

  // Always ends in "/"; created when set.
  void setWritablePath(const std::string& path);
  const std::string& getWritablePath() const { return m_writablePath; }

  // The first existing file along the search paths; an absolute name that
  // exists is returned as it is; empty when nothing is found.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
  bool isDirectoryExist(const std::string& path) const;
  long getFileSize(const std::string& name) const;

  // Whole-file reads; false when the file is missing or unreadable.
  bool getFileData(const std::string& name, Bytes& out) const;
  std::string getStringFromFile(const std::string& name) const;
  // Read through the descramble hook (unchanged when none is set).
  bool getDescrambledFileData(const std::string& name, Bytes& out) const;
  // Read through the decipher hook (false when none is set or it fails).
  bool getDecipheredFileData(const std::string& name, Bytes& out) const;

  // Writes through a temporary file and a rename, so a crash never leaves a
  // half-written file in place.
  bool writeFileAtomically(const std::string& path, const void* data, size_t length) const;
  bool removeFile(const std::string& path) const;
  // Creates missing parents too; folders get mode 0755 (less the umask).
  bool createDirectory(const std::string& path) const;

  void setDescrambleHook(DescrambleHook hook) { m_descramble = std::move(hook); }
  void setDecipherHook(DecipherHook hook) { m_decipher = std::move(hook); }

 private:
  FileUtils();

  std::vector<std::string> m_searchPaths;
  std::string m_writablePath;
  DescrambleHook m_descramble;
  DecipherHook m_decipher;
};

}  // namespace engine
