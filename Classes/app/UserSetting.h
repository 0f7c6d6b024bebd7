// UserSetting: one user's small flags and numbers (battle speeds, hints
// already shown, auto options), kept as a plist of texts under
// "user_setting/<user id>" and rewritten whole on every change.
#pragma once
#include <string>

namespace engine {
class Dictionary;
}

enum UserSettingKind {
  kUserSettingNumber = 0,
  kUserSettingManualSetting = 1,
  kUserSettingBattleTalk = 2,
  kUserSettingBattleWinTalk = 3,
  kUserSettingChangePosTutorial = 4,
  kUserSettingLoseTutorial = 5,
  kUserSettingMeleeDpsTutorial = 6,
  kUserSettingSpeedMonsterTutorial = 7,
  kUserSettingHealClassTutorial = 8,
  kUserSettingAniSpeedNormal = 9,
  kUserSettingAniSpeedManual = 10,
  kUserSettingAniSpeedPvp = 11,
  kUserSettingAutoBattle = 12,
  kUserSettingUseAutoUpgrade = 13,
  kUserSettingUseAniAcc = 14,
  kUserSettingUseAutoEmbattle = 15,
  kUserSettingEliteModeGuide = 16,
  kUserSettingChallengeModeGuide = 17,
  kUserSettingBattleLegendAnimation = 18,
  kUserSettingMaxituanTutorial = 19,
};

class UserSetting {
 public:
  UserSetting() = default;
  ~UserSetting();
  UserSetting(const UserSetting&) = delete;
  UserSetting& operator=(const UserSetting&) = delete;

  static std::string getKey(int kind, int arg);
  static std::string getPath();

  void load(int userId);
  bool isLoaded() const { return m_values != nullptr; }
  int getValue(const std::string& key, int defaultValue) const;
  std::string getValueStr(const std::string& key, const std::string& defaultText) const;
  // False when the value could not be written (the file on disk keeps its
  // last whole content; the value stays in memory for the next write).
  bool save(int value, const std::string& key, int userId);
  bool save(const std::string& value, const std::string& key, int userId);
  void reset();

 private:
  bool write(int userId) const;

  engine::Dictionary* m_values = nullptr;
};
