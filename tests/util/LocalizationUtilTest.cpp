// Localisation:
// - the table loads from the scrambled file through the descramble hook
// - a missing key gives its own text, from a pointer that stays valid
// - a missing, damaged, unscrambled or non-dictionary file leaves an empty table
// - texts of a replaced table stay readable until the frame ends
// - formatting a key's text checks it against the arguments
// - the shipped table descrambles and holds the keys the game looks up,
//   every literal key of the code's text lookups among them
// - the table's source names each key once
// - the table's texts are Chinese, Latin words only the few a player reads as they are
// - the scramble step is its own inverse and touches even offsets only
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/util/TextScramble.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

namespace fs = std::filesystem;

namespace {

std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

struct LocalizationTest : ::testing::Test {
  zr::test::ScopedFileUtils files;  // search and writable paths put back afterwards
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  std::string dir = zr::test::workDir();

  void SetUp() override {
    engine::FileUtils::getInstance()->setSearchPaths({dir});
    TextScramble::installHook();
  }
  void TearDown() override {
    loc->setTable(nullptr);
    engine::AutoreleasePool::getInstance()->clear();
  }
  void writeLoc(const std::string& text, bool scramble = true) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    if (scramble) TextScramble::apply(bytes);
    fs::create_directories(dir + "/loc");
    std::ofstream(dir + "/loc/zh-Hans.plist", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

}  // namespace

TEST_F(LocalizationTest, LoadsScrambledTable) {
  writeLoc(plist("<dict><key>Common_OKBtn</key><string>确定</string>"
                 "<key>Hello</key><string>你好，{name}！{name}</string></dict>"));
  ASSERT_TRUE(loc->reloadData());
  EXPECT_EQ(loc->count(), 2u);
  EXPECT_STREQ(loc->getDataByKey("Common_OKBtn"), "确定");
  EXPECT_TRUE(loc->hasKey("Hello"));
  EXPECT_EQ(loc->getDataByKeyAndReplacePattern("Hello", "{name}", "阿明"), "你好，阿明！阿明");
  EXPECT_EQ(loc->getDataByKeyAndReplacePattern("NoSuchKey{x}", "{x}", "1"), "NoSuchKey1");
}

TEST_F(LocalizationTest, MissingKeyGivesItsOwnTextFromALastingPointer) {
  writeLoc(plist("<dict><key>a</key><string>A</string><key>nested</key><dict/></dict>"));
  ASSERT_TRUE(loc->reloadData());
  const char* first = nullptr;
  {
    std::string key = "CardName_" + std::to_string(10001);  // a temporary the caller drops
    first = loc->getDataByKey(key);
  }
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, "CardName_10001");
  EXPECT_EQ(loc->getDataByKey("CardName_10001"), first) << "looked up once, kept";
  EXPECT_STREQ(loc->getDataByKey(""), "");
  EXPECT_STREQ(loc->getDataByKey("nested"), "nested") << "a value that is not a text is no text";
  EXPECT_FALSE(loc->hasKey("nested"));
  // The missing key's text outlives reloads.
  writeLoc(plist("<dict/>"));
  loc->reloadData();
  engine::AutoreleasePool::getInstance()->clear();
  EXPECT_STREQ(first, "CardName_10001");
}

TEST_F(LocalizationTest, BadFilesLeaveAnEmptyTable) {
  const std::string good = plist("<dict><key>k</key><string>v</string></dict>");
  struct {
    const char* what;
    bool write;
    std::string text;
    bool scramble;
  } cases[] = {
      {"missing", false, "", true},
      {"not scrambled", true, good, false},
      {"truncated", true, good.substr(0, good.size() / 2), true},
      {"array root", true, plist("<array><string>k</string></array>"), true},
      {"empty", true, "", true},
  };
  for (auto& c : cases) {
    writeLoc(good);
    ASSERT_TRUE(loc->reloadData());
    ASSERT_STREQ(loc->getDataByKey("k"), "v");
    fs::remove(dir + "/loc/zh-Hans.plist");
    if (c.write) writeLoc(c.text, c.scramble);
    EXPECT_FALSE(loc->reloadData()) << c.what;
    EXPECT_EQ(loc->count(), 0u) << c.what;
    EXPECT_STREQ(loc->getDataByKey("k"), "k") << c.what;
  }
}

TEST_F(LocalizationTest, ReplacedTextsLastUntilTheFrameEnds) {
  writeLoc(plist("<dict><key>k</key><string>old text</string></dict>"));
  ASSERT_TRUE(loc->reloadData());
  const char* old = loc->getDataByKey("k");
  writeLoc(plist("<dict><key>k</key><string>new text</string></dict>"));
  ASSERT_TRUE(loc->reloadData());
  EXPECT_STREQ(loc->getDataByKey("k"), "new text");
  EXPECT_STREQ(old, "old text") << "still readable within the frame";
  engine::Director::getInstance()->mainLoop(1.0f / 30);
  EXPECT_STREQ(loc->getDataByKey("k"), "new text");
}

TEST_F(LocalizationTest, FormattedTextIsCheckedAgainstItsArguments) {
  writeLoc(plist("<dict><key>TimeStr</key><string>%d天%d小时</string>"
                 "<key>Broken</key><string>%s天%n</string></dict>"));
  ASSERT_TRUE(loc->reloadData());
  EXPECT_EQ(loc->getFormattedDataByKey("TimeStr", 2, 5), "2天5小时");
  EXPECT_EQ(loc->getFormattedDataByKey("TimeStr", "2", 5), "");
  EXPECT_EQ(loc->getFormattedDataByKey("TimeStr", 2), "");
  EXPECT_EQ(loc->getFormattedDataByKey("Broken", "x"), "");
  EXPECT_EQ(loc->getFormattedDataByKey("Missing_%d", 3), "Missing_3");
}

TEST_F(LocalizationTest, ShippedTableHoldsTheKeysInUse) {
  const std::string assets = zr::test::binaryDir() + "/assets";
  ASSERT_TRUE(fs::exists(assets + "/loc/zh-Hans.plist")) << "build the loc_assets target";
  engine::FileUtils::getInstance()->setSearchPaths({assets});
  ASSERT_TRUE(loc->reloadData());
  const char* keys[] = {"MSGCODE",          "NETWORK_MSG_TIMEOUT",   "MSG_CLIENT_TIMEOUT",    "TimeStr",
                        "TIME_AGO_MINUTE",  "TIME_AGO_HOUR",         "TIME_AGO_DAY",          "Common_Push",
                        "Common_Push_NextStay", "Common_Push_ThreeStay", "Common_Push_WeekStay", "Common_PushOneDay",
                        "Common_PushOneWeek", "Common_PushStrFull",  "Common_MsgTitle",       "Common_OKBtn",
                        "Common_CancelBtn", "Common_CloseBtn",       "ChangeNick_TooShort",   "ChangeNick_InvalidChar",
                        "ANOTHERLOGIN"};
  for (const char* key : keys) EXPECT_TRUE(loc->hasKey(key)) << key;
  // The formats the callers fill must accept their arguments.
  EXPECT_NE(loc->getFormattedDataByKey("TimeStr", 1, 0), "");
  for (const char* key : {"TIME_AGO_MINUTE", "TIME_AGO_HOUR", "TIME_AGO_DAY"}) {
    EXPECT_NE(loc->getFormattedDataByKey(key, 5), "") << key;
  }
}

// Every key the game's code names whole, as a literal, in a text lookup has
// a text in the shipped table, so no screen shows a bare key. Keys built
// from a prefix and a number are left to their own tests.
TEST_F(LocalizationTest, ShippedTableHoldsEveryLiteralKeyTheCodeLooksUp) {
  const std::string assets = zr::test::binaryDir() + "/assets";
  engine::FileUtils::getInstance()->setSearchPaths({assets});
  ASSERT_TRUE(loc->reloadData());
  // Qualified lookups anywhere; the bare helpers only when not a member call.
  const std::vector<std::pair<std::string, bool>> calls = {
      {"getDataByKey(", false}, {"getFormattedDataByKey(", false}, {"DialogText::format(", false},
      {"HubTutorial::text(", false}, {"loc(", true}, {"text(", true}, {"formatted(", true}};
  auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  int looked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(zr::test::sourceDir() + "/Classes")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [call, bare] : calls) {
      for (size_t at = code.find(call + "\""); at != std::string::npos; at = code.find(call + "\"", at + 1)) {
        if (bare && at > 0 && (isName(code[at - 1]) || code[at - 1] == '.' || code[at - 1] == '>' || code[at - 1] == ':'))
          continue;
        const size_t begin = at + call.size() + 1, end = code.find('"', begin);
        if (end == std::string::npos) continue;
        const std::string key = code.substr(begin, end - begin);
        size_t next = code.find_first_not_of(" \t\r\n", end + 1);
        if (key.empty() || !std::all_of(key.begin(), key.end(), isName) || next == std::string::npos ||
            (code[next] != ',' && code[next] != ')'))
          continue;
        ++looked;
        EXPECT_TRUE(loc->hasKey(key)) << key << " in " << entry.path().filename().string();
      }
    }
  }
  EXPECT_GT(looked, 100) << "the scan found the lookups";
}

// Each key of the table's source stands once: a second entry silently
// replaces the first, so one screen's text would change another's.
TEST(LocalizationSource, NamesEveryKeyOnce) {
  std::ifstream in(zr::test::sourceDir() + "/assets/loc/zh-Hans.plist", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> keys;
  for (size_t at = table.find("<key>"); at != std::string::npos; at = table.find("<key>", at + 1)) {
    const size_t end = table.find("</key>", at);
    ASSERT_NE(end, std::string::npos);
    keys.push_back(table.substr(at + 5, end - at - 5));
  }
  EXPECT_GT(keys.size(), 100u);
  std::sort(keys.begin(), keys.end());
  for (size_t i = 1; i < keys.size(); ++i) EXPECT_NE(keys[i], keys[i - 1]) << "twice: " << keys[i];
}

// The game speaks Chinese: no text of the table holds a Latin word beyond
// the few a Chinese player reads as they are. Format conversions are not words.
TEST(LocalizationSource, EveryTextReadsInChinese) {
  std::ifstream in(zr::test::sourceDir() + "/assets/loc/zh-Hans.plist", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string> allowed = {"VIP", "QQ", "KB", "Lv"};
  for (size_t at = table.find("<string>"); at != std::string::npos; at = table.find("<string>", at + 1)) {
    const size_t begin = at + 8, end = table.find("</string>", begin);
    ASSERT_NE(end, std::string::npos);
    const std::string text = table.substr(begin, end - begin);
    for (size_t i = 0; i < text.size();) {
      if (text[i] == '%') {
        // A conversion: flags, width, precision, then its letter.
        i = text.find_first_not_of("-+ #0123456789.", i + 1);
        if (i != std::string::npos) ++i;
        continue;
      }
      if (!std::isalpha(static_cast<unsigned char>(text[i]))) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
      const std::string word = text.substr(i, j - i);
      EXPECT_TRUE(word.size() == 1 || std::find(allowed.begin(), allowed.end(), word) != allowed.end())
          << "\"" << word << "\" in \"" << text << "\"";
      i = j;
    }
  }
}

TEST(TextScramble, SelfInverseOnEvenOffsetsOnly) {
  const std::string text = "<?xml 中文";
  std::vector<unsigned char> bytes(text.begin(), text.end());
  TextScramble::apply(bytes);
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char expected = static_cast<unsigned char>(text[i]) ^ (i % 2 == 0 ? TextScramble::mask() : 0);
    EXPECT_EQ(bytes[i], expected) << i;
  }
  TextScramble::apply(bytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
  std::vector<unsigned char> none;
  TextScramble::apply(none);
  EXPECT_TRUE(none.empty());
}
