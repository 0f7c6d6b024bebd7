// File utilities:
// - search paths in order, the front path winning; absolute names; missing files
// - the descramble and decipher hooks applied only by their own reads
// - atomic writes leave the complete new content and no temporary file
// - nested directory creation
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
void writeFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the test reads it.
  std::ofstream(path, std::ios::binary) << text;
}

// FileUtils is reached through getInstance, so paths set by one test would carry over to the next;
// members are built in order, so files is in place before a test body changes them.
struct FileUtilsTest : ::testing::Test {
  zr::test::ScopedFileUtils files;  // search and writable paths put back afterwards
  FileUtils* fu = FileUtils::getInstance();
  std::string dir = zr::test::workDir();
};
}  // namespace

TEST_F(FileUtilsTest, SearchPathOrder) {
  writeFile(dir + "/assets/a.txt", "assets");
  writeFile(dir + "/gameres/a.txt", "package");
  writeFile(dir + "/assets/b.txt", "only-assets");
  fu->setSearchPaths({dir + "/assets"});
  // With true the path goes ahead of assets: a.txt now comes from gameres, while b.txt, absent
  // there, falls through to assets.
  fu->addSearchPath(dir + "/gameres", true);
  EXPECT_EQ(fu->getStringFromFile("a.txt"), "package");
  EXPECT_EQ(fu->getStringFromFile("b.txt"), "only-assets");
  EXPECT_EQ(fu->fullPathForFilename(dir + "/assets/b.txt"), dir + "/assets/b.txt");
  EXPECT_EQ(fu->fullPathForFilename("none.txt"), "");
  FileUtils::Bytes bytes{1};
  EXPECT_FALSE(fu->getFileData("none.txt", bytes));
}

TEST_F(FileUtilsTest, HooksApplyToTheirOwnReads) {
  writeFile(dir + "/f.bin", "abc");
  fu->setSearchPaths({dir});
  FileUtils::Bytes out;
  // Must run before setDecipherHook below, since it checks the read without a hook.
  EXPECT_FALSE(fu->getDecipheredFileData("f.bin", out)) << "no decipher hook set";
  fu->setDescrambleHook([](FileUtils::Bytes& b) { b[0] = 'X'; });
  fu->setDecipherHook([](const FileUtils::Bytes& in, FileUtils::Bytes& o) {
    // Reversing turns abc into cba; an X in that result would show that the descramble hook had
    // run too.
    o.assign(in.rbegin(), in.rend());
    return true;
  });
  ASSERT_TRUE(fu->getDescrambledFileData("f.bin", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "Xbc");
  ASSERT_TRUE(fu->getDecipheredFileData("f.bin", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "cba");
  EXPECT_EQ(fu->getStringFromFile("f.bin"), "abc");
  // The file still exists, so this failure comes from the hook's false alone.
  fu->setDecipherHook([](const FileUtils::Bytes&, FileUtils::Bytes&) { return false; });
  EXPECT_FALSE(fu->getDecipheredFileData("f.bin", out));
}

TEST_F(FileUtilsTest, AtomicWriteAndDirectories) {
  std::string sub = dir + "/x/y/z";
  ASSERT_TRUE(fu->createDirectory(sub));
  EXPECT_TRUE(fu->isDirectoryExist(sub));
  std::string path = sub + "/settings.plist";
  // Longer than the new text, so an overwrite without truncation would leave a tail and fail the
  // comparison.
  writeFile(path, "old content that is longer");
  ASSERT_TRUE(fu->writeFileAtomically(path, "new", 3));
  EXPECT_EQ(fu->getStringFromFile(path), "new");
  int entries = 0;
  // The iterator skips the dot entries, so settings.plist alone gives 1.
  for (auto& e : fs::directory_iterator(sub)) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
  // Nothing created missing/dir, and the write must report that.
  EXPECT_FALSE(fu->writeFileAtomically(dir + "/missing/dir/f", "x", 1));
}
