// The stored account: seven values in the stored settings, the token in the
// protected store only.
// Cases: StoredAccount.SaveAndRead, StoredAccount.ResetMakesANewUser,
// StoredAccount.OwnAccountHasNoOpenId, StoredAccount.TokenNeverInPlainSettings,
// StoredAccount.PlainTokenMovesOnce, StoredAccount.StoreUnavailableKeepsTokenForTheSession,
// StoredAccount.SurvivesProcessRestart (two child processes; AccountRestart.Phase is their body),
// UnstorableAccountText.* (a text the settings refuse stores nothing, and a login reply holding one
// is no stored login).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "network/AccountUtil.h"
#include "network/NetManager.h"
#include "ScopedProtectedStore.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

namespace {

// A file that is missing or empty gives an empty string, not an error. A check that some text is
// absent would therefore pass on a wrong path, so pair it with a check for text that must be
// there.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Points the stored settings and the protected store at a folder.
void useFolder(const std::string& dir, const std::string& storeDir) {
  // The path is changed before the settings instance is dropped, so that the instance made on the
  // next use opens the new folder. In the other order, a use in between would bind to the old one.
  engine::FileUtils::getInstance()->setWritablePath(dir);
  engine::UserDefault::destroyInstance();
  ASSERT_TRUE(zr::test::ScopedProtectedStore::set(storeDir));
}

// Each test's settings and store live in its own folder; both are pointed
// back where they were at the end, so no later test writes into a folder
// that is gone (which would make it again, outside any test's folder).
class StoredAccount : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zr::test::workDir();
    useFolder(dir, dir + "/protected");
  }
  // Asks the current settings instance for its path, so it follows every change made by useFolder,
  // while storeFile() below stays in the test's own folder.
  std::string plainFile() { return engine::UserDefault::getInstance()->getFilePath(); }
  std::string storeFile() { return dir + "/protected/protected-store.properties"; }
  static AccountUtil* account() { return AccountUtil::getInstance(); }
  // Both guards are built with the fixture, before SetUp redirects anything, and are destroyed
  // only after the test has finished.
  zr::test::ScopedFileUtils files;
  zr::test::ScopedProtectedStore store;
  std::string dir;
};

TEST_F(StoredAccount, SaveAndRead) {
  account()->saveAccountInfo("open-1", "tok-abc", 7, "Server 7", "10.0.0.7", 3014, 2, 2);
  EXPECT_EQ(account()->getOpenId(), "open-1");
  EXPECT_EQ(account()->getToken(), "tok-abc");
  EXPECT_EQ(account()->getServerId(), 7);
  EXPECT_EQ(account()->getServerName(), "Server 7");
  EXPECT_EQ(account()->getServerIp(), "10.0.0.7");
  EXPECT_EQ(account()->getServerPort(), 3014);
  EXPECT_EQ(account()->getPlatform(), 2);
  EXPECT_EQ(account()->getRealPlatform(), 2);
  EXPECT_FALSE(account()->isNewUser());
  // Replacing the token alone must take effect at once, without saving the whole account again.
  account()->saveToken("tok-new");
  EXPECT_EQ(account()->getToken(), "tok-new");
}

TEST_F(StoredAccount, ResetMakesANewUser) {
  account()->saveAccountInfo("open-1", "tok-abc", 7, "Server 7", "10.0.0.7", 3014, 2, 2);
  account()->reset();
  EXPECT_TRUE(account()->isNewUser());
  EXPECT_EQ(account()->getPlatform(), 0);
  EXPECT_EQ(account()->getRealPlatform(), 0);
  EXPECT_EQ(account()->getServerPort(), 0);
  EXPECT_EQ(account()->getToken(), "");
  // Clearing the value in memory is not enough: the old token must be gone from the store's file
  // as well.
  EXPECT_EQ(readFile(storeFile()).find("tok-abc"), std::string::npos);
}

// An empty open id is a valid value to save, and the token and platform must still be stored
// beside it.
TEST_F(StoredAccount, OwnAccountHasNoOpenId) {
  account()->saveAccountInfo("", "own-token", 1, "s", "127.0.0.1", 3010, 1000, 1000);
  EXPECT_EQ(account()->getOpenId(), "");
  EXPECT_EQ(account()->getToken(), "own-token");
  EXPECT_EQ(account()->getPlatform(), 1000);
}

TEST_F(StoredAccount, TokenNeverInPlainSettings) {
  account()->saveAccountInfo("open-9", "secret-token-9", 9, "s", "127.0.0.1", 3010, 1, 1);
  std::string plain = readFile(plainFile());
  // Shows that the right file was read and already written; without it the absence check below
  // would also pass on an empty string.
  EXPECT_NE(plain.find("127.0.0.1"), std::string::npos) << "the other values are in the stored settings";
  EXPECT_EQ(plain.find("secret-token-9"), std::string::npos);
  EXPECT_NE(readFile(storeFile()).find("secret-token-9"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(storeFile().c_str(), &st), 0);
  // The mask strips the file type bits from st_mode. 0600 lets only the owner read and write; the
  // folder needs 0700, as entering it takes the execute bit.
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the store is for the owner only";
  ASSERT_EQ(stat((dir + "/protected").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(StoredAccount, PlainTokenMovesOnce) {
  // What an earlier build left behind.
  engine::UserDefault::getInstance()->setStringForKey(AccountUtil::kTokenKey, "legacy-token");
  engine::UserDefault::getInstance()->setStringForKey(AccountUtil::kServerAddrKey, "127.0.0.1");
  // The old values have to be on disk before the instance is dropped, so that the account finds
  // them by loading the file, as a new start of the program would.
  ASSERT_TRUE(engine::UserDefault::getInstance()->flush());
  engine::UserDefault::destroyInstance();

  // Reading the token is what triggers the move; no separate migration call is made.
  EXPECT_EQ(account()->getToken(), "legacy-token");
  EXPECT_EQ(readFile(plainFile()).find("legacy-token"), std::string::npos) << "moved out of the plain settings";
  EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(AccountUtil::kTokenKey));
  EXPECT_NE(readFile(storeFile()).find("legacy-token"), std::string::npos);
  // A fresh instance reloads the plain file, which no longer holds the token, so the second read
  // can only succeed from the protected store. The address was not moved and still comes from the
  // plain settings.
  engine::UserDefault::destroyInstance();
  EXPECT_EQ(account()->getToken(), "legacy-token") << "from the protected store from now on";
  EXPECT_EQ(account()->getServerIp(), "127.0.0.1");
}

TEST_F(StoredAccount, StoreUnavailableKeepsTokenForTheSession) {
  // A store folder under a plain file cannot be made.
  std::ofstream(dir + "/blocker") << "x";
  // The unnamed stream above is closed at the end of its statement, so the file exists by now.
  // Pointing the store at the folder is still expected to succeed; the trouble shows only when a
  // token has to be written.
  useFolder(dir, dir + "/blocker/protected");
  account()->saveAccountInfo("", "session-token", 1, "s", "127.0.0.1", 3010, 1000, 1000);
  EXPECT_EQ(account()->getToken(), "session-token");
  EXPECT_EQ(readFile(plainFile()).find("session-token"), std::string::npos) << "never written in the clear";
  // The copy kept for the session must be cleared too, or the token would outlive the account.
  account()->reset();
  EXPECT_EQ(account()->getToken(), "");
}

// One bad text and the argument it replaces; name becomes the last part of the generated test's
// name, so it must be unique and made of letters, digits or underscores.
struct UnstorableCase {
  const char* name;
  const char* field;  // "openId", "serverName" or "serverAddr"
  std::string text;
};

// StoredAccount already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base. Each case gets a folder of
// its own this way.
class UnstorableAccountText : public StoredAccount, public ::testing::WithParamInterface<UnstorableCase> {
 protected:
  // The account a device already holds when the bad one comes.
  void saveEarlier() {
    ASSERT_TRUE(account()->saveAccountInfo("open-1", "tok-old", 7, "Server 7", "10.0.0.7", 3014, 2, 2));
  }
  void expectEarlierKept() {
    EXPECT_EQ(account()->getOpenId(), "open-1");
    EXPECT_EQ(account()->getToken(), "tok-old");
    EXPECT_EQ(account()->getServerId(), 7);
    EXPECT_EQ(account()->getServerName(), "Server 7");
    EXPECT_EQ(account()->getServerIp(), "10.0.0.7");
    EXPECT_EQ(account()->getServerPort(), 3014);
  }
  // Gives the bad text for the case's own field and the good one for all others. In the case for
  // "serverAddr", asking for "openId" returns "open-2". Converting to std::string makes the
  // comparison look at the characters, not the pointers.
  std::string textFor(const char* field, const char* good) {
    return std::string(GetParam().field) == field ? GetParam().text : std::string(good);
  }
};

TEST_P(UnstorableAccountText, StoresNothing) {
  saveEarlier();
  // The good values differ from the stored ones, such as 8 against 7 and 3015 against 3014, so a
  // save that stopped halfway would show up below. All texts must be checked before the first one
  // is written.
  EXPECT_FALSE(account()->saveAccountInfo(textFor("openId", "open-2"), "tok-new", 8, textFor("serverName", "Eight"),
                                          textFor("serverAddr", "10.0.0.8"), 3015, 2, 2));
  expectEarlierKept();
}

TEST_P(UnstorableAccountText, LoginReplyIsNoStoredLogin) {
  // The reply has no open id field, so in this case nothing in it would be bad and the login would
  // not be refused.
  if (std::string(GetParam().field) == "openId") GTEST_SKIP() << "an own login has no open id";
  saveEarlier();
  engine::Dictionary* reply = engine::Dictionary::create();
  const std::pair<const char*, std::string> fields[] = {
      {"code", "0"}, {"token", "tok-new"}, {"serverId", "8"}, {"port", "3015"},
      {"ip", textFor("serverAddr", "10.0.0.8")}, {"serverName", textFor("serverName", "Eight")}};
  // Every value goes in as a string, numbers included.
  for (const auto& [key, value] : fields) reply->setObject(engine::String::create(value), key);
  EXPECT_FALSE(NetManager::getInstance()->responseHttpLogin(reply));
  expectEarlierKept();
}

// The bad texts are a control character at the end and two bytes that never occur in valid UTF-8.
// Keep each \x escape last in its literal, since it swallows all hex digits that follow.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnstorableAccountText,
    ::testing::Values(UnstorableCase{"ControlInAddress", "serverAddr", "10.0.0.8\x07"},
                      UnstorableCase{"BadUtf8InName", "serverName", "\xff\xfe"},
                      UnstorableCase{"ControlInOpenId", "openId", std::string("open\x01")}),
    [](const ::testing::TestParamInfo<UnstorableCase>& info) { return std::string(info.param.name); });

// The body of the two child processes of SurvivesProcessRestart.
TEST(AccountRestart, Phase) {
  const char* phase = std::getenv("ZR_ACCOUNT_PHASE");
  const char* dir = std::getenv("ZR_ACCOUNT_DIR");
  // In a normal run of the whole binary the variables are not set, and the test skips itself.
  if (!phase || !dir) GTEST_SKIP() << "runs as a child of StoredAccount.SurvivesProcessRestart";
  // No fixture restores the folders here; the redirect ends with the child process.
  useFolder(dir, std::string(dir) + "/protected");
  if (std::string(phase) == "write") {
    AccountUtil::getInstance()->saveAccountInfo("open-r", "restart-token", 3, "Three", "127.0.0.1", 3333, 2, 2);
  } else {
    EXPECT_EQ(AccountUtil::getInstance()->getToken(), "restart-token");
    EXPECT_EQ(AccountUtil::getInstance()->getOpenId(), "open-r");
    EXPECT_EQ(AccountUtil::getInstance()->getServerPort(), 3333);
    EXPECT_EQ(AccountUtil::getInstance()->getPlatform(), 2);
    EXPECT_FALSE(AccountUtil::getInstance()->isNewUser());
  }
}

// Runs this same binary again with only the Phase test selected and returns its exit code, or -1
// if it could not be started, waited for or ended by a signal. The variables are set after the
// fork, so the parent's environment stays unchanged.
int runChild(const std::string& phase, const std::string& dir) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("ZR_ACCOUNT_PHASE", phase.c_str(), 1);
    setenv("ZR_ACCOUNT_DIR", dir.c_str(), 1);
    // A fork alone would copy the account and settings already in memory. Replacing the program
    // image empties them, so the child must load everything from disk.
    execl("/proc/self/exe", "network_jni_tests", "--gtest_filter=AccountRestart.Phase", static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit leaves without running the parent's exit handlers or
    // flushing its copied output buffers a second time.
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StoredAccount, SurvivesProcessRestart) {
  std::string shared = dir + "/device";
  // An ASSERT, because reading back means nothing if the write failed. A skipped test also exits
  // with 0, so the file checks below are what prove that the child really stored something.
  ASSERT_EQ(runChild("write", shared), 0);
  std::string plain = readFile(shared + "/" + engine::UserDefault::kFileName);
  EXPECT_NE(plain.find("3333"), std::string::npos);
  EXPECT_EQ(plain.find("restart-token"), std::string::npos);
  EXPECT_NE(readFile(shared + "/protected/protected-store.properties").find("restart-token"), std::string::npos);
  EXPECT_EQ(runChild("read", shared), 0);
}

}  // namespace
