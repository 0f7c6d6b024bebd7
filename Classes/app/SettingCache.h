// SettingCache: the facade over the engine's stored settings: the two sound
// switches, the upgrade screen's fodder filter, the sign-in time, and per-user
// records of combat value, close-friend rank, rank changes and new-feature
// markers. Flushed to the device every 60 s, on every switch change, on
// going to the background and on termination. Owns the per-user UserSetting.
#pragma once
#include <cstdint>

class UserSetting;

class SettingCache {
 public:
  static constexpr float kFlushInterval = 60;
  // Rank-change records kept per user; the oldest gives way to a new one.
  static constexpr int kMaxRankChangeRecords = 64;
  static constexpr int kRankChangeMemorySeconds = 86400;

  static SettingCache* getInstance();

  virtual UserSetting* getUserSetting() { return m_userSetting; }
  virtual void setUserSetting(UserSetting* setting);

  void loadingAllCachedData();
  // False (and logged) when the stored settings could not be written.
  bool flush();
  void update(float dt);

  void setMusicEnable(bool on);
  void setSfxEnable(bool on);
  bool isMusicEnable() const;
  bool isSfxEnable() const;
  void setUpgradeOnlyShowFodder(bool on);
  bool isOnlyFodderEnable() const { return m_onlyFodder; }

  void setSignTime();
  int64_t getSignTime();

  void loadUserDataInCache();
  static void refreshCombatVal();
  void loadRankChangeFriendCount();
  int getRankChangeFriendCount() const;
  void setLastRankChangeFriend(int friendId);
  void syncCacheRankChangedFriendID();
  void saveNewImgCache();
  void loadNewImgCache();

 protected:
  SettingCache();
  virtual ~SettingCache();

 private:
  UserSetting* m_userSetting;
  int64_t m_signTime = 0;
  float m_flushTimer = 0;
  bool m_onlyFodder = false;
};
