// Stored settings:
// - every kind persists across a re-load from the file
// - missing keys give the default; a kind is read as another the engine way
// - nothing is read before first use, and flush writes only after a change
// - storing the value already held is no change, also after a re-load
//   (where the file's numbers come back as texts)
// - a damaged file gives defaults and is replaced by the next flush
// - a text a plist cannot carry is refused and does not block later flushes
// - a real a plist cannot carry (NaN, infinity) is refused the same way
// - a real read as an int is cut toward zero and saturates at the int's range
// - deleting a key persists
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

struct UserDefaultTest : ::testing::Test {
  zr::test::ScopedFileUtils files;  // search and writable paths put back afterwards
  std::string dir = zr::test::workDir();
  std::string file = dir + "/" + UserDefault::kFileName;
  void SetUp() override {
    engine::FileUtils::getInstance()->setWritablePath(dir);
    UserDefault::destroyInstance();
  }
  void TearDown() override { UserDefault::destroyInstance(); }
  UserDefault* reload() {
    UserDefault::destroyInstance();
    return UserDefault::getInstance();
  }
};

}  // namespace

TEST_F(UserDefaultTest, EveryKindPersistsAcrossReload) {
  UserDefault* u = UserDefault::getInstance();
  EXPECT_EQ(u->getFilePath(), file);
  u->setBoolForKey("setting_music", false);
  u->setBoolForKey("setting_sfx", true);
  u->setIntegerForKey("zr-current-version-code", -12345);
  u->setDoubleForKey("ratio", 0.1);
  ASSERT_TRUE(u->setStringForKey("ZR_DOVEK_VARNEL_SERVER_NAME", "一区 <新> & \"老\"\r\n"));
  ASSERT_TRUE(u->flush());

  u = reload();
  EXPECT_FALSE(u->getBoolForKey("setting_music", true));
  EXPECT_TRUE(u->getBoolForKey("setting_sfx", false));
  EXPECT_EQ(u->getIntegerForKey("zr-current-version-code"), -12345);
  EXPECT_DOUBLE_EQ(u->getDoubleForKey("ratio"), 0.1);
  EXPECT_EQ(u->getStringForKey("ZR_DOVEK_VARNEL_SERVER_NAME"), "一区 <新> & \"老\"\r\n");
}

TEST_F(UserDefaultTest, DefaultsAndReadingsAcrossKinds) {
  UserDefault* u = UserDefault::getInstance();
  EXPECT_TRUE(u->getBoolForKey("missing", true));
  EXPECT_EQ(u->getIntegerForKey("missing", 7), 7);
  EXPECT_DOUBLE_EQ(u->getDoubleForKey("missing", 2.5), 2.5);
  EXPECT_EQ(u->getStringForKey("missing", "dflt"), "dflt");
  EXPECT_FALSE(u->hasKey("missing"));

  u->setStringForKey("text", "42");
  u->setIntegerForKey("number", 3);
  u->setBoolForKey("flag", true);
  EXPECT_EQ(u->getIntegerForKey("text"), 42);
  EXPECT_TRUE(u->getBoolForKey("text"));
  EXPECT_EQ(u->getStringForKey("number"), "3");
  EXPECT_EQ(u->getIntegerForKey("flag"), 1);
  ASSERT_TRUE(u->flush());
  // After a reload integers come back as their text; the readings agree.
  u = reload();
  EXPECT_EQ(u->getIntegerForKey("number"), 3);
  EXPECT_DOUBLE_EQ(u->getDoubleForKey("number"), 3.0);
  EXPECT_EQ(u->getStringForKey("flag"), "true");
}

TEST_F(UserDefaultTest, WritesOnlyAfterAChange) {
  UserDefault* u = UserDefault::getInstance();
  EXPECT_TRUE(u->flush());
  EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing written";
  u->setIntegerForKey("a", 1);
  EXPECT_FALSE(fs::exists(file)) << "only flush writes";
  ASSERT_TRUE(u->flush());
  ASSERT_TRUE(fs::exists(file));
  fs::remove(file);
  EXPECT_TRUE(u->flush());
  EXPECT_FALSE(fs::exists(file)) << "a second flush without change writes nothing";
}

// Storing what is already held is no change; another kind or value is.
TEST_F(UserDefaultTest, StoringTheHeldValueAgainWritesNothing) {
  UserDefault* u = UserDefault::getInstance();
  u->setIntegerForKey("i", 7);
  u->setBoolForKey("b", true);
  u->setStringForKey("s", "text");
  u->setDoubleForKey("d", 0.5);
  ASSERT_TRUE(u->flush());
  fs::remove(file);
  u->setIntegerForKey("i", 7);
  u->setBoolForKey("b", true);
  u->setStringForKey("s", "text");
  u->setDoubleForKey("d", 0.5);
  ASSERT_TRUE(u->flush());
  EXPECT_FALSE(fs::exists(file)) << "the same values again are no change";
  u->setStringForKey("i", "7");
  ASSERT_TRUE(u->flush());
  ASSERT_TRUE(fs::exists(file)) << "another kind under the key is a change";
  fs::remove(file);
  u->setDoubleForKey("d", 0.25);
  ASSERT_TRUE(u->flush());
  ASSERT_TRUE(fs::exists(file));
  UserDefault* again = reload();
  EXPECT_EQ(again->getStringForKey("i", ""), "7");
  EXPECT_DOUBLE_EQ(again->getDoubleForKey("d", 0), 0.25);
  EXPECT_TRUE(again->getBoolForKey("b", false));

  // After a restart the numbers are held as the file's texts.
  again->setIntegerForKey("n", 100);
  ASSERT_TRUE(again->flush());
  again = reload();
  EXPECT_EQ(again->getIntegerForKey("n", 0), 100);  // read before the file goes
  fs::remove(file);
  again->setIntegerForKey("n", 100);
  again->setDoubleForKey("d", 0.25);
  again->setStringForKey("i", "7");
  again->setBoolForKey("b", true);
  ASSERT_TRUE(again->flush());
  EXPECT_FALSE(fs::exists(file)) << "the values read back, stored again, are no change";
  again->setIntegerForKey("n", 101);
  ASSERT_TRUE(again->flush());
  ASSERT_TRUE(fs::exists(file));
  fs::remove(file);
  again->setDoubleForKey("d", 0.5);
  ASSERT_TRUE(again->flush());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(reload()->getIntegerForKey("n", 0), 101);
}

TEST_F(UserDefaultTest, DamagedFileGivesDefaultsAndIsReplaced) {
  std::ofstream(file, std::ios::binary) << "<plist><dict><key>a</key><integer>1";
  UserDefault* u = UserDefault::getInstance();
  EXPECT_EQ(u->getIntegerForKey("a", -1), -1);
  u->setIntegerForKey("b", 2);
  ASSERT_TRUE(u->flush());
  u = reload();
  EXPECT_EQ(u->getIntegerForKey("b"), 2);
}

TEST_F(UserDefaultTest, UncarriableTextIsRefusedAndDoesNotBlockFlush) {
  UserDefault* u = UserDefault::getInstance();
  EXPECT_FALSE(u->setStringForKey("bad", std::string("a\x02z")));
  EXPECT_FALSE(u->setStringForKey("bad", "\xff"));
  u->setIntegerForKey(std::string("key\x01"), 5);
  EXPECT_FALSE(u->hasKey("bad"));
  u->setIntegerForKey("good", 9);
  ASSERT_TRUE(u->flush());
  EXPECT_EQ(reload()->getIntegerForKey("good"), 9);
}

TEST_F(UserDefaultTest, DeletedKeyStaysDeleted) {
  UserDefault* u = UserDefault::getInstance();
  u->setIntegerForKey("a", 1);
  u->setIntegerForKey("b", 2);
  ASSERT_TRUE(u->flush());
  u->deleteValueForKey("a");
  ASSERT_TRUE(u->flush());
  u = reload();
  EXPECT_FALSE(u->hasKey("a"));
  EXPECT_EQ(u->getIntegerForKey("b"), 2);
}

TEST_F(UserDefaultTest, UncarriableRealIsRefusedAndDoesNotBlockFlush) {
  UserDefault* u = UserDefault::getInstance();
  u->setDoubleForKey("ratio", 0.5);
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(u->setDoubleForKey("ratio", bad)) << bad;
    EXPECT_FALSE(u->setDoubleForKey("fresh", bad)) << bad;
  }
  EXPECT_DOUBLE_EQ(u->getDoubleForKey("ratio"), 0.5) << "the old value stays";
  EXPECT_FALSE(u->hasKey("fresh"));
  u->setIntegerForKey("good", 9);
  ASSERT_TRUE(u->flush());
  u = reload();
  EXPECT_EQ(u->getIntegerForKey("good"), 9);
  EXPECT_DOUBLE_EQ(u->getDoubleForKey("ratio"), 0.5);
}

TEST_F(UserDefaultTest, RealReadAsIntSaturates) {
  UserDefault* u = UserDefault::getInstance();
  struct {
    double stored;
    int read;
  } cases[] = {{1e20, INT_MAX}, {-1e20, INT_MIN}, {2147483647.9, INT_MAX}, {-7.9, -7}, {42.5, 42}};
  for (auto& c : cases) {
    ASSERT_TRUE(u->setDoubleForKey("real", c.stored));
    EXPECT_EQ(u->getIntegerForKey("real"), c.read) << c.stored;
  }
}
