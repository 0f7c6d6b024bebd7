// ScopedFileUtils: puts the one FileUtils back as a fixture found it (search
// paths, writable path) when the fixture ends, and removes the read hooks,
// which no suite's main installs. The stored settings are dropped too, since
// they keep the file path of the writable path they were opened under.
// Header-only on purpose: it must use the engine the suite links (the static
// engine or the one inside libgame.so), never a copy of its own.
#pragma once
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "support/TestDirs.h"

namespace zr::test {

class ScopedFileUtils {
 public:
  ScopedFileUtils()
      : searchPaths_(engine::FileUtils::getInstance()->getSearchPaths()),
        writablePath_(engine::FileUtils::getInstance()->getWritablePath()) {
    // FileUtils made during a test takes that test's folder as its default,
    // and the folder goes with the test (this one's soon, an earlier one's
    // already): putting it back would make it again. Put back what a process
    // started in the suite's folder has instead.
    const std::string own = workDir();
    if ((!own.empty() && writablePath_.compare(0, own.size(), own) == 0) ||
        !engine::FileUtils::getInstance()->isDirectoryExist(writablePath_)) {
      writablePath_ = startDir() + "/";
    }
  }
  ~ScopedFileUtils() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(searchPaths_);
    if (files->getWritablePath() != writablePath_) files->setWritablePath(writablePath_);
    files->setDecipherHook(nullptr);
    files->setDescrambleHook(nullptr);
    engine::UserDefault::destroyInstance();
  }
  ScopedFileUtils(const ScopedFileUtils&) = delete;
  ScopedFileUtils& operator=(const ScopedFileUtils&) = delete;

 private:
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
};

}  // namespace zr::test
