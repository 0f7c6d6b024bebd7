/*
 * Moves settings between UserDefault and the objects that use them: the sound switches live in
 * SoundManager, the combat records in UserData, the rest here. loadingAllCachedData has to come
 * before the first flush, update or switch change, because flush writes whatever those objects
 * hold and would put defaults over the stored values. The per-user methods build their keys from
 * the current user id, so the user must be known by then. loadUserDataInCache also sets the record
 * count that the rank-change methods share.
 */
#include "app/SettingCache.h"

#include <algorithm>

#include "app/SoundManager.h"
#include "app/UserSetting.h"
#include "data/config/OpenSystemConfig.h"
#include "data/config/OpenSystemDat.h"
#include "data/model/GameData.h"
#include "data/model/UserData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

using namespace engine;

namespace {
constexpr const char* kMusic = "setting_music";
constexpr const char* kSfx = "setting_sfx";
constexpr const char* kOnlyFodder = "setting_onlyfodder";
constexpr const char* kLoginTime = "login_time";

// Number of rank-change slots in use for the current user. It is not tied to a user id, so it must
// be loaded again when the user changes.
int g_rankChangeCount = 0;

int userId() { return GetGameData()->getUserData()->getUserId(); }
std::string key1(const char* name, int a) { return std::string(name) + "_" + std::to_string(a); }
// The name, then the user id, then a slot, friend or row id: key2("new_img", 12, 7) gives
// "new_img_12_7".
std::string key2(const char* name, int a, int b) { return key1(name, a) + "_" + std::to_string(b); }
}  // namespace

SettingCache* SettingCache::getInstance() {
  static SettingCache* instance = new SettingCache;
  return instance;
}

SettingCache::SettingCache() : m_userSetting(new UserSetting) {}
SettingCache::~SettingCache() { delete m_userSetting; }

// Takes ownership of the new object and deletes the former one, so pointers to that one end here.
// Passing the current object changes nothing; without the check it would be deleted and kept.
void SettingCache::setUserSetting(UserSetting* setting) {
  if (setting == m_userSetting) return;
  delete m_userSetting;
  m_userSetting = setting;
}

void SettingCache::loadingAllCachedData() {
  UserDefault* store = UserDefault::getInstance();
  SoundManager::getInstance()->setMusicEnable(store->getBoolForKey(kMusic, true));
  SoundManager::getInstance()->setEffectEnable(store->getBoolForKey(kSfx, true));
  m_onlyFodder = store->getBoolForKey(kOnlyFodder, false);
}

bool SettingCache::flush() {
  UserDefault* store = UserDefault::getInstance();
  store->setBoolForKey(kOnlyFodder, m_onlyFodder);
  store->setBoolForKey(kMusic, SoundManager::getInstance()->isMusicEnable());
  store->setBoolForKey(kSfx, SoundManager::getInstance()->isEffectEnable());
  // Zero means the time was neither set nor read in this run; skipping it keeps the value already
  // stored.
  if (m_signTime != 0) store->setIntegerForKey(kLoginTime, static_cast<int>(m_signTime));
  if (!store->flush()) {
    engine::logTag("SettingCache", "the stored settings could not be written; the last file stays");
    return false;
  }
  return true;
}

void SettingCache::update(float dt) {
  m_flushTimer += dt;
  if (m_flushTimer > kFlushInterval) {
    m_flushTimer = 0;
    flush();
  }
}

void SettingCache::setMusicEnable(bool on) {
  // An unchanged switch returns early and so costs no write to the device.
  if (on == SoundManager::getInstance()->isMusicEnable()) return;
  SoundManager::getInstance()->setMusicEnable(on);
  flush();
}

void SettingCache::setSfxEnable(bool on) {
  if (on == SoundManager::getInstance()->isEffectEnable()) return;
  SoundManager::getInstance()->setEffectEnable(on);
  flush();
}

bool SettingCache::isMusicEnable() const { return SoundManager::getInstance()->isMusicEnable(); }
bool SettingCache::isSfxEnable() const { return SoundManager::getInstance()->isEffectEnable(); }

void SettingCache::setUpgradeOnlyShowFodder(bool on) {
  if (on == m_onlyFodder) return;
  m_onlyFodder = on;
  flush();
}

// Held in memory only; the next flush stores it.
void SettingCache::setSignTime() { m_signTime = Clock::nowSeconds(); }

// Read from the store on first use. While nothing is stored the result stays 0 and each call looks
// again.
int64_t SettingCache::getSignTime() {
  if (m_signTime == 0) m_signTime = UserDefault::getInstance()->getIntegerForKey(kLoginTime, 0);
  return m_signTime;
}

void SettingCache::loadUserDataInCache() {
  UserDefault* store = UserDefault::getInstance();
  UserData* user = GetGameData()->getUserData();
  const int uid = user->getUserId();
  user->setHighestCombatVal(store->getIntegerForKey(key1("highest_combat", uid), 0));
  user->setCurrentRank(store->getIntegerForKey(key1("close_rank", uid), 0));
  // The count has to be loaded before the sync, which walks only that many slots.
  loadRankChangeFriendCount();
  syncCacheRankChangedFriendID();
}

// Writes the two values under the same keys that loadUserDataInCache reads; the two methods must
// keep their key names alike.
void SettingCache::refreshCombatVal() {
  UserDefault* store = UserDefault::getInstance();
  UserData* user = GetGameData()->getUserData();
  store->setIntegerForKey(key1("highest_combat", user->getUserId()), user->getHighestCombatVal());
  store->setIntegerForKey(key1("close_rank", user->getUserId()), user->getCurrentRank());
}

void SettingCache::loadRankChangeFriendCount() {
  const int stored = UserDefault::getInstance()->getIntegerForKey(key1("rank_change_count", userId()), 0);
  // Keeps the slot loops within bounds whatever was stored: 500 becomes 64 and -3 becomes 0.
  g_rankChangeCount = std::clamp(stored, 0, kMaxRankChangeRecords);
}

int SettingCache::getRankChangeFriendCount() const { return g_rankChangeCount; }

// A record is made of two entries: "rank_change_time" maps a slot to a friend id, and
// "rank_change_name_time" maps a friend id to the time of the change. A friend who already has a
// time keeps the slot and only gets a new time, so nobody fills two slots.
void SettingCache::setLastRankChangeFriend(int friendId) {
  UserDefault* store = UserDefault::getInstance();
  const int uid = userId();
  const double now = static_cast<double>(Clock::nowSeconds());
  const std::string timeKey = key2("rank_change_name_time", uid, friendId);
  if (store->getDoubleForKey(timeKey, 0) != 0) {
    store->setDoubleForKey(timeKey, now);
    return;
  }
  // Slots are filled from 0 upward, so the count is also the first free slot: with 3 records the
  // new one goes to slot 3 and the count becomes 4.
  int index = g_rankChangeCount;
  if (index >= kMaxRankChangeRecords) {
    // Full: the record passed longest ago gives way.
    index = 0;
    double oldest = 0;
    for (int i = 0; i < kMaxRankChangeRecords; ++i) {
      const int id = store->getIntegerForKey(key2("rank_change_time", uid, i), 0);
      const double t = store->getDoubleForKey(key2("rank_change_name_time", uid, id), 0);
      // The first slot seeds the search; on equal times the lower slot wins.
      if (i == 0 || t < oldest) {
        oldest = t;
        index = i;
      }
    }
    const int gone = store->getIntegerForKey(key2("rank_change_time", uid, index), 0);
    // The replaced friend's time has to go too. If it stayed, a later change for that friend would
    // take the early return above and never get a slot again.
    store->deleteValueForKey(key2("rank_change_name_time", uid, gone));
  } else {
    g_rankChangeCount = index + 1;
    store->setIntegerForKey(key1("rank_change_count", uid), g_rankChangeCount);
  }
  store->setIntegerForKey(key2("rank_change_time", uid, index), friendId);
  store->setDoubleForKey(timeKey, now);
}

// Hands GameData the friends whose change is less than a day old: a record of 3600 s ago is passed
// on, one of 90000 s ago is not. Old records stay in their slots until they are replaced.
void SettingCache::syncCacheRankChangedFriendID() {
  UserDefault* store = UserDefault::getInstance();
  const int uid = userId();
  const double now = static_cast<double>(Clock::nowSeconds());
  for (int i = 0; i < g_rankChangeCount; ++i) {
    const int id = store->getIntegerForKey(key2("rank_change_time", uid, i), 0);
    if (id <= 0) continue;
    // A missing time reads as 0, which makes the record far too old to pass.
    const double t = store->getDoubleForKey(key2("rank_change_name_time", uid, id), 0);
    if (now - t < kRankChangeMemorySeconds) GetGameData()->addRankChangedFriendID(id);
  }
}

void SettingCache::saveNewImgCache() {
  UserDefault* store = UserDefault::getInstance();
  const int uid = userId();
  for (const auto& [id, row] : GetOpenSystemConfig()->getDats()) {
    store->setBoolForKey(key2("new_img", uid, id), row->getHasRuned());
    store->setBoolForKey(key2("show_new_img", uid, id), row->getHasShow());
  }
}

void SettingCache::loadNewImgCache() {
  UserDefault* store = UserDefault::getInstance();
  const int uid = userId();
  for (const auto& [id, row] : GetOpenSystemConfig()->getDats()) {
    // A row without a stored entry loads as already run and not shown.
    row->setHasRuned(store->getBoolForKey(key2("new_img", uid, id), true));
    row->setHasShow(store->getBoolForKey(key2("show_new_img", uid, id), false));
  }
}
