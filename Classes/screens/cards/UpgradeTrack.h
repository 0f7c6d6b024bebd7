// UpgradeTrack: one bar of the upgrade playback (card level, special skill
// or passive skill): the shown experience and level counted towards their
// targets a step per frame. The counting always ends: a step is at least 1,
// a missing level row or nothing left to count lands on the targets.
#pragma once

struct UpgradeTrack {
  int shownExp = 0;
  int targetExp = 0;
  int toCount = 0;
  int shownLevel = 0;
  int targetLevel = 0;

  bool finished() const { return shownExp == targetExp && shownLevel == targetLevel && toCount == 0; }
  // One frame; need is the shown level's NeedExp (below 0: no row). True
  // when the shown level went up.
  bool advance(int need);
  // The shown experience as a percent of need; 0 without a positive need.
  static int percent(int exp, int need);
};
