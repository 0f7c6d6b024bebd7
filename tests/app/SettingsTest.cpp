// Stored settings and caches, sound and hand-over values.
// Cases:
//   UserSettingStore.SurvivesARestart               saved values read back by a fresh object from the file
//   UserSettingStore.FailedWriteKeepsTheOldFile     a write past the file-size limit fails, reports, keeps the file
//   UserSettingStore.KeysByKind                     fixed, numbered and unknown kinds
//   UserSettingStore.RankChangeRecordsAreBounded    a huge stored count is clamped; the oldest record gives way
//   UserSettingStore.SettingsFlushReportsAFailedWrite  the stored settings keep their file and say so
//   SoundManagerTest.MusicFollowsItsSwitch          the same music is not restarted; off and on restarts it
//   AssistCacheTest.CoolDownBoundsAndFutureDates    1799 s in, 1800 s out, a future date not cooling; file round trip
//   SoundManagerTest.EffectQueueMergesAndCaps       16 a frame, duplicates merged, refused while off
//   UIDataSharerTest.LabelClockUsesTheRemainder     a long frame lands inside the cycle; edge values
//   UIDataSharerTest.FodderListBounds               seventh uid, twice, removing from empty
//   ResourceHelperTest.InviteCodesAndMapIds         base-26 codes for every id, map ids, class pictures
//   ResourceHelperTest.RecordTimesAroundTheirBounds ahead of the clock and past 100 days: the fixed text
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AssistCache.h"
#include "app/SettingCache.h"
#include "app/ResourceHelper.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/UserSetting.h"
#include "app/util/DateTime.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "data/model/GameData.h"
#include "data/model/UserData.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "support/TestDirs.h"

namespace fs = std::filesystem;

namespace zr::test {
namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AppStore : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance()->setWritablePath(workDir() + "/");
    // The stored settings' file follows the writable path of each test.
    engine::UserDefault::destroyInstance();
    fs::create_directories(workDir() + "/user_setting");
    fs::create_directories(workDir() + "/assist_cache");
    engine::Clock::setSource([this] { return now * 1000; });
  }
  void TearDown() override {
    engine::Clock::setSource(nullptr);
    AssistCache::getInstance()->reset();
    engine::UserDefault::destroyInstance();
  }
  int64_t now = 1700000000;
};

using UserSettingStore = AppStore;
using AssistCacheTest = AppStore;

TEST_F(UserSettingStore, SurvivesARestart) {
  UserSetting first;
  first.load(42);
  EXPECT_TRUE(first.save(2, UserSetting::getKey(kUserSettingAniSpeedNormal, 0), 42));
  EXPECT_TRUE(first.save(std::string("on"), "auto_battle", 42));
  UserSetting second;
  second.load(42);
  EXPECT_EQ(second.getValue("anispeed_normal", 0), 2);
  EXPECT_EQ(second.getValueStr("auto_battle", ""), "on");
  EXPECT_EQ(second.getValue("missing", 7), 7);
}

TEST_F(UserSettingStore, FailedWriteKeepsTheOldFile) {
  UserSetting setting;
  setting.load(7);
  ASSERT_TRUE(setting.save(1, "lose_tutorial", 7));
  const std::string file = workDir() + "/user_setting/7";
  const std::string before = readAll(file);
  // A file-size limit below the plist's size: every write fails like a
  // full disk, for root too.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit tiny = old;
  tiny.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const bool saved = setting.save(2, "heal_class_tutorial", 7);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(saved);
  EXPECT_EQ(readAll(file), before);
  // The value stays in memory and reaches the file with the next write.
  EXPECT_TRUE(setting.save(3, "lose_tutorial", 7));
  UserSetting again;
  again.load(7);
  EXPECT_EQ(again.getValue("heal_class_tutorial", 0), 2);
  for (const auto& entry : fs::directory_iterator(workDir() + "/user_setting")) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(UserSettingStore, KeysByKind) {
  EXPECT_EQ(UserSetting::getKey(kUserSettingNumber, 5), "5");
  EXPECT_EQ(UserSetting::getKey(kUserSettingBattleTalk, 10203), "bttalk_10203");
  EXPECT_EQ(UserSetting::getKey(kUserSettingBattleWinTalk, 1), "btwintalk_1");
  EXPECT_EQ(UserSetting::getKey(kUserSettingMaxituanTutorial, 0), "maxituan_tutorial");
  EXPECT_EQ(UserSetting::getKey(20, 5), "");
  EXPECT_EQ(UserSetting::getKey(-1, 5), "");
  UserSetting unloaded;
  EXPECT_TRUE(unloaded.save(1, "x", 1));  // nothing loaded: nothing written
  EXPECT_FALSE(fs::exists(workDir() + "/user_setting/1"));
}

TEST_F(AssistCacheTest, CoolDownBoundsAndFutureDates) {
  AssistCache* cache = AssistCache::getInstance();
  cache->load(9);
  cache->saveAssist(100);
  now += 1799;
  EXPECT_TRUE(cache->isStrangerAssistInCD(100));
  now += 1;
  EXPECT_FALSE(cache->isStrangerAssistInCD(100));
  now -= 1800;
  ASSERT_TRUE(cache->sync());
  EXPECT_FALSE(cache->isDirty());
  // A clock set back: the entry lies in the future and cools down no one.
  now -= 5000;
  cache->load(9);
  EXPECT_EQ(cache->entryCount(), 0u);
  now += 5000;
  cache->load(9);
  EXPECT_TRUE(cache->isStrangerAssistInCD(100));
}

TEST_F(UserSettingStore, RankChangeRecordsAreBounded) {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  const int uid = GetGameData()->getUserData()->getUserId();
  store->setIntegerForKey("rank_change_count_" + std::to_string(uid), 1000000);
  SettingCache* cache = SettingCache::getInstance();
  cache->loadRankChangeFriendCount();
  EXPECT_EQ(cache->getRankChangeFriendCount(), SettingCache::kMaxRankChangeRecords);
  store->setIntegerForKey("rank_change_count_" + std::to_string(uid), 0);
  cache->loadRankChangeFriendCount();
  for (int friendId = 1; friendId <= SettingCache::kMaxRankChangeRecords + 6; ++friendId) {
    ++now;
    cache->setLastRankChangeFriend(friendId);
  }
  EXPECT_EQ(cache->getRankChangeFriendCount(), SettingCache::kMaxRankChangeRecords);
  // The six passed longest ago gave way to the newest.
  EXPECT_EQ(store->getDoubleForKey("rank_change_name_time_" + std::to_string(uid) + "_1", 0), 0);
  EXPECT_GT(store->getDoubleForKey("rank_change_name_time_" + std::to_string(uid) + "_70", 0), 0);
  store->setIntegerForKey("rank_change_count_" + std::to_string(uid), 0);
}

TEST_F(UserSettingStore, SettingsFlushReportsAFailedWrite) {
  SettingCache* cache = SettingCache::getInstance();
  ASSERT_TRUE(cache->flush());
  cache->setUpgradeOnlyShowFodder(!cache->isOnlyFodderEnable());  // written at once
  const std::string file = engine::UserDefault::getInstance()->getFilePath();
  const std::string before = readAll(file);
  // A change held in memory only, so the next flush has something to write.
  SoundManager* sound = SoundManager::getInstance();
  const bool effects = sound->isEffectEnable();
  sound->setEffectEnable(!effects);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit tiny = old;
  tiny.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const bool flushed = cache->flush();
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(flushed);
  EXPECT_EQ(readAll(file), before);
  EXPECT_TRUE(cache->flush()) << "the change is written once the file may grow again";
  EXPECT_NE(readAll(file), before);
  sound->setEffectEnable(effects);
  cache->setUpgradeOnlyShowFodder(!cache->isOnlyFodderEnable());
  EXPECT_TRUE(cache->flush());
}

TEST(SoundManagerTest, MusicFollowsItsSwitch) {
  SoundManager* sound = SoundManager::getInstance();
  engine::RecordingAudioBackend* audio = engine::AudioEngine::getInstance()->getRecordingBackend();
  audio->clear();
  sound->playBGM("sound/music/town.mp3");
  sound->playBGM("sound/music/town.mp3");  // already playing: not restarted
  sound->setMusicEnable(false);
  sound->setMusicEnable(true);  // back on: from the beginning
  std::vector<std::string> actions;
  for (const auto& e : audio->events()) actions.push_back(e.action);
  EXPECT_EQ(actions, (std::vector<std::string>{"playMusic", "stopMusic", "playMusic"}));
}

TEST(SoundManagerTest, EffectQueueMergesAndCaps) {
  SoundManager* sound = SoundManager::getInstance();
  engine::RecordingAudioBackend* audio = engine::AudioEngine::getInstance()->getRecordingBackend();
  audio->clear();
  for (int i = 0; i < 20; ++i) sound->playEffect(("sound/effect/" + std::to_string(i) + ".mp3").c_str(), false);
  sound->playEffect("sound/effect/0.mp3", false);
  EXPECT_EQ(sound->queuedEffectCount(), 20u);
  sound->update(0);
  int played = 0;
  for (const auto& e : audio->events()) played += e.action == "playEffect";
  EXPECT_EQ(played, 16);
  EXPECT_EQ(sound->queuedEffectCount(), 0u);
  sound->setEffectEnable(false);
  EXPECT_EQ(sound->playEffect("sound/effect/x.mp3", true), 0);
  sound->setEffectEnable(true);
}

TEST(UIDataSharerTest, LabelClockUsesTheRemainder) {
  UIDataSharer* sharer = UIDataSharer::getInstance();
  sharer->setCardDuration(0);
  sharer->update(4.2f * 3 + 1.79f);  // one long frame
  EXPECT_NEAR(sharer->getCardDuration(), 1.79f, 1e-3);
  EXPECT_EQ(sharer->getCardLabelType(), 0);
  EXPECT_LT(sharer->getCardLabelOpacity(), 20);
  sharer->setCardDuration(1.81f);
  sharer->update(0);
  EXPECT_EQ(sharer->getCardLabelType(), 1);
  EXPECT_LT(sharer->getCardLabelOpacity(), 20);
  sharer->setCardDuration(4.19f);
  sharer->update(0);
  EXPECT_EQ(sharer->getCardLabelType(), 0);
  EXPECT_GT(sharer->getCardLabelOpacity(), 235);
}

TEST(UIDataSharerTest, FodderListBounds) {
  UIDataSharer* sharer = UIDataSharer::getInstance();
  sharer->resetUpgradeUIData();
  EXPECT_FALSE(sharer->removeUpgradeCards(1));
  for (int uid = 1; uid <= 6; ++uid) EXPECT_TRUE(sharer->addUpgradeCards(uid));
  EXPECT_FALSE(sharer->addUpgradeCards(7));
  EXPECT_TRUE(sharer->removeUpgradeCards(3));
  EXPECT_FALSE(sharer->addUpgradeCards(2));
  sharer->setEvoResourceCardId(5);
  sharer->setEvoMainCardId(10);
  EXPECT_EQ(sharer->getEvoResourceCardId(), 0);
  sharer->setEvoResourceCardId(5);
  sharer->setEvoMainCardId(10);
  EXPECT_EQ(sharer->getEvoResourceCardId(), 5);
  sharer->resetAll();
}

TEST(ResourceHelperTest, InviteCodesAndMapIds) {
  EXPECT_EQ(ResourceHelper::getInviteCode(0), "AAAAA");
  EXPECT_EQ(ResourceHelper::getInviteCode(1), "AAAAB");
  EXPECT_EQ(ResourceHelper::getInviteCode(26), "AAABA");
  EXPECT_EQ(ResourceHelper::getInviteCode(11881376), "BAAAAA");
  EXPECT_EQ(ResourceHelper::getInviteCode(-1), ResourceHelper::getInviteCode(4294967295LL));
  EXPECT_EQ(ResourceHelper::getMapId(2, 3, 5), 20305);
  EXPECT_EQ(ResourceHelper::getMapMode(20305), 2);
  EXPECT_EQ(ResourceHelper::getMapBigId(20305), 3);
  EXPECT_EQ(ResourceHelper::getLevelId(20305), 5);
  EXPECT_EQ(ResourceHelper::getLevelNum(12), 15);
  EXPECT_EQ(ResourceHelper::getLevelNum(13), 0);
  EXPECT_EQ(ResourceHelper::getTimeString(3661), "01:01:01");
  EXPECT_EQ(ResourceHelper::getCardClassName(7), "Other");
  EXPECT_EQ(ResourceHelper::getCardClassImgName(0), "UI/battle_960/fight_job_0.png");
  EXPECT_EQ(ResourceHelper::getCardClassImgName(3), "UI/battle_960/fight_job_3.png");
  EXPECT_EQ(ResourceHelper::getCardClassImgName(12), "UI/battle_960/fight_job_b2.png");
  EXPECT_EQ(ResourceHelper::getEffectDesc(-5, 1, 100), "");  // no row: empty, never a crash
}

TEST(ResourceHelperTest, RecordTimesAroundTheirBounds) {
  engine::Clock::setSource([] { return int64_t{1700000000} * 1000; });
  // Days away from the bounds, so the zone the text is read in cannot matter.
  const std::string ahead = DateTime(int64_t{1700000000} + 2 * 86400).getUTCString();
  EXPECT_EQ(ResourceHelper::getRecordTimeStr(ahead), "刚刚挑战");
  const std::string old = DateTime(int64_t{1700000000} - 102 * 86400).getUTCString();
  EXPECT_EQ(ResourceHelper::getRecordTimeStr(old), "刚刚挑战");
  engine::Clock::setSource(nullptr);
}

}  // namespace
}  // namespace zr::test
