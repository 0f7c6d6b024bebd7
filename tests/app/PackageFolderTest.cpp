// The resource folder check at launch: which stored versions keep the
// downloaded resources and which start from an empty folder. Cases:
//   PackageFolderCheck.KeepsOrWipes   (table) nothing stored, the built-in version stored, a downloaded
//                                     version above it, an older and a newer stored application version:
//                                     files kept or gone, the version and client keys after the check
//   PackageFolderCheck.AnEmptyFolderStaysAndIsSearchedFirst
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/PackageManager.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

namespace fs = std::filesystem;

namespace zr::test {
namespace {

struct Stored {
  const char* name;
  int version;             // -1: no stored resource version
  const char* client;      // nullptr: no stored client version
  bool kept;
  int versionAfter;
  const char* clientAfter;
};

class PackageFolderCheck : public ::testing::TestWithParam<Stored> {
 protected:
  void SetUp() override {
    writable = workDir() + "/writable/";
    fs::create_directories(writable);
    engine::FileUtils::getInstance()->setWritablePath(writable);
    // Settings of this test's own folder, read afresh.
    engine::UserDefault::destroyInstance();
    folder = writable + PackageManager::kFolder;
  }

  // A folder as an earlier launch's downloads left it.
  void fillFolder() {
    fs::create_directories(folder + "patch");
    std::ofstream(folder + "patch/note.txt") << "downloaded";
    std::ofstream(folder + "version.txt") << "101";
  }

  // Puts back the search paths the check changes and the writable path.
  ScopedFileUtils files;
  std::string writable;
  std::string folder;
};

TEST_P(PackageFolderCheck, KeepsOrWipes) {
  const Stored& s = GetParam();
  engine::UserDefault* store = engine::UserDefault::getInstance();
  if (s.version >= 0) store->setIntegerForKey(PackageManager::kVersionKey, s.version);
  if (s.client) store->setStringForKey(PackageManager::kClientVersionKey, s.client);
  ASSERT_TRUE(store->flush());
  fillFolder();

  PackageManager::getInstance()->check();

  EXPECT_EQ(fs::exists(folder + "patch/note.txt"), s.kept);
  EXPECT_EQ(fs::exists(folder + "version.txt"), s.kept);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(PackageManager::getInstance()->getVersion(), s.versionAfter);
  // What the check stored survives a restart.
  engine::UserDefault::destroyInstance();
  store = engine::UserDefault::getInstance();
  EXPECT_EQ(store->getIntegerForKey(PackageManager::kVersionKey, -1), s.versionAfter);
  EXPECT_EQ(store->getStringForKey(PackageManager::kClientVersionKey, ""), s.clientAfter);
}

// The application version without a Java side is "1.0.0.0". A stored
// version equal to the built-in one means no package above the shipped
// resources was installed, so that folder too starts empty.
constexpr int kBuiltIn = GAME_RESOURCE_VERSION;
INSTANTIATE_TEST_SUITE_P(
    Stored, PackageFolderCheck,
    ::testing::Values(Stored{"FreshInstall", -1, nullptr, false, kBuiltIn, "1.0.0.0"},
                      Stored{"BuiltInVersion", kBuiltIn, "1.0.0.0", false, kBuiltIn, "1.0.0.0"},
                      Stored{"OlderThanBuiltIn", kBuiltIn - 5, "1.0.0.0", false, kBuiltIn, "1.0.0.0"},
                      Stored{"DownloadedAbove", kBuiltIn + 1, "1.0.0.0", true, kBuiltIn + 1, "1.0.0.0"},
                      Stored{"ApplicationUpdated", kBuiltIn + 1, "0.9.9.9", false, kBuiltIn, "1.0.0.0"},
                      Stored{"StoredClientNewer", kBuiltIn + 1, "1.0.0.1", true, kBuiltIn + 1, "1.0.0.1"}),
    [](const ::testing::TestParamInfo<Stored>& info) { return std::string(info.param.name); });

TEST_F(PackageFolderCheck, AnEmptyFolderStaysAndIsSearchedFirst) {
  fs::create_directories(folder);
  PackageManager::getInstance()->check();
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().front(), folder);
  // A file arriving later in the kept folder is found before the shipped one.
  std::ofstream(folder + "version.txt") << "102";
  EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("version.txt"), folder + "version.txt");
}

}  // namespace
}  // namespace zr::test
