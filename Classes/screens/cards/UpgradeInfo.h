// UpgradeInfo: the upgrade screen's preview and playback record: for the
// card level and each of the two skills the gained experience, the values
// now and after the upgrade, and the playback track; plus the running flag.
#pragma once
#include "screens/cards/UpgradeTrack.h"

struct UpgradeRow {
  int gained = 0;
  int level = 0;
  int exp = 0;
  int percent = 0;
  int levelAfter = 0;
  int expAfter = 0;
  int percentAfter = 0;
};

struct UpgradeInfo {
  enum Row { kCard = 0, kSpecial = 1, kPassive = 2, kRows = 3 };
  UpgradeRow rows[kRows];
  UpgradeTrack tracks[kRows];
  int running = 0;

  void reset() { *this = UpgradeInfo(); }
  bool allFinished() const {
    for (const UpgradeTrack& t : tracks)
      if (!t.finished()) return false;
    return true;
  }
};
