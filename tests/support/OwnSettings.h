// OwnSettings: a fixture member that keeps the stored settings in the running
// test's own folder. The one file utility otherwise keeps the writable path of
// whichever test first made it, a folder removed with that test, so later
// tests' settings could not be written. It checks at the end that what the
// test stored reached the file, then puts the file utilities back.
#pragma once
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

namespace zr::test {

class OwnSettings {
 public:
  // Made with the fixture, when the test's folder already exists.
  OwnSettings() {
    engine::FileUtils::getInstance()->setWritablePath(workDir() + "/");
    engine::UserDefault::destroyInstance();
  }
  ~OwnSettings() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    EXPECT_TRUE(settings->flush()) << settings->getFilePath();
  }
  OwnSettings(const OwnSettings&) = delete;
  OwnSettings& operator=(const OwnSettings&) = delete;

 private:
  ScopedFileUtils files_;  // declared first: it notes the path before it changes
};

}  // namespace zr::test
