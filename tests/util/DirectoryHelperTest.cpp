// Directories:
// - creation honours the umask and leaves it as it was; existing folders are
//   fine, files and missing parents are not
// - recursive removal empties nested trees, removes links as links and never
//   follows them out of the tree; a path that is a link is left alone
// - missing paths and over-deep trees fail without a crash
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/util/DirectoryHelper.h"
#include "support/TestDirs.h"

namespace fs = std::filesystem;

namespace {

// Every path a test uses hangs below dir, so link targets sit beside the trees being removed and
// can be checked afterwards.
struct DirectoryHelperTest : ::testing::Test {
  std::string dir = zr::test::workDir();
  void touch(const std::string& path) { std::ofstream(path) << "x"; }
  // The mask drops the file-type bits, so the result compares directly with octal permissions. st
  // starts zeroed so a failed stat does not yield an indeterminate mode.
  mode_t modeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
  }
};

}  // namespace

TEST_F(DirectoryHelperTest, CreateHonoursAndKeepsTheUmask) {
  // umask can only be read by setting it, so the second call both restores the old value and
  // returns what creation left behind. The checks wait until the process-wide mask is back.
  mode_t old = umask(077);
  bool made = DirectoryHelper::createDirectory((dir + "/private").c_str());
  mode_t during = umask(old);
  EXPECT_TRUE(made);
  EXPECT_EQ(during, 077u) << "the process umask is left alone";
  EXPECT_EQ(modeOf(dir + "/private"), 0700u);

  // With nothing masked, the folder's mode shows what createDirectory itself asks for; a plain
  // 0777 would leave the 0002 bit set.
  umask(0);
  made = DirectoryHelper::createDirectory((dir + "/shared").c_str());
  umask(old);
  EXPECT_TRUE(made);
  EXPECT_EQ(modeOf(dir + "/shared") & 0002, 0u) << "never world-writable";
}

TEST_F(DirectoryHelperTest, CreateCases) {
  touch(dir + "/file");
  fs::create_directory(dir + "/exists");
  struct {
    std::string path;
    bool ok;
  } cases[] = {
      {dir + "/new", true},
      {dir + "/exists", true},
      {dir + "/file", false},
      {dir + "/missing/child", false},
      {"", false},
  };
  for (auto& c : cases) EXPECT_EQ(DirectoryHelper::createDirectory(c.path.c_str()), c.ok) << c.path;
  // Null stands outside the table because a std::string cannot be built from it.
  EXPECT_FALSE(DirectoryHelper::createDirectory(nullptr));
}

TEST_F(DirectoryHelperTest, RemoveNeverFollowsLinks) {
  const std::string outside = dir + "/outside";
  fs::create_directories(outside);
  touch(outside + "/precious");
  const std::string tree = dir + "/cache";
  fs::create_directories(tree + "/a/b/c");
  touch(tree + "/top");
  touch(tree + "/a/b/c/deep");
  fs::create_directory_symlink(outside, tree + "/a/link_to_dir");
  fs::create_symlink(outside + "/precious", tree + "/a/b/link_to_file");
  // The target is never created, so an existence test that follows links would miss this entry and
  // the folder holding it could not be removed.
  fs::create_symlink(dir + "/nowhere", tree + "/dangling");

  EXPECT_TRUE(DirectoryHelper::removeDirectoryRecursive(tree.c_str()));
  // symlink_status looks at the path itself, so even a dangling link left there would count as
  // existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
  EXPECT_TRUE(fs::exists(outside + "/precious")) << "a link's target is never touched";
}

TEST_F(DirectoryHelperTest, PathThatIsALinkIsLeftAlone) {
  const std::string target = dir + "/target";
  fs::create_directories(target);
  touch(target + "/keep");
  fs::create_directory_symlink(target, dir + "/link");
  EXPECT_FALSE(DirectoryHelper::removeDirectoryRecursive((dir + "/link").c_str()));
  EXPECT_TRUE(fs::is_symlink(dir + "/link"));
  EXPECT_TRUE(fs::exists(target + "/keep"));
}

TEST_F(DirectoryHelperTest, MissingAndOverDeepTreesFail) {
  EXPECT_FALSE(DirectoryHelper::removeDirectoryRecursive(nullptr));
  EXPECT_FALSE(DirectoryHelper::removeDirectoryRecursive((dir + "/missing").c_str()));
  touch(dir + "/plain");
  EXPECT_FALSE(DirectoryHelper::removeDirectoryRecursive((dir + "/plain").c_str()));
  EXPECT_TRUE(fs::exists(dir + "/plain"));

  std::string deep = dir + "/deep";
  std::string p = deep;
  // The five spare levels put the chain past the limit whether or not the top folder is counted.
  for (int i = 0; i < DirectoryHelper::kMaxRemoveDepth + 5; ++i) p += "/d";
  fs::create_directories(p);
  EXPECT_FALSE(DirectoryHelper::removeDirectoryRecursive(deep.c_str()));
  EXPECT_TRUE(fs::exists(deep)) << "a folder still holding entries stays";
}
