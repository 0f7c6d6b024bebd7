// CardSetMode: what the one card list screen is opened for (its sub-state).
#pragma once

enum CardSetMode {
  kCardSetBrowse = 0,
  kCardSetSell = 1,
  kCardSetUpgradeMain = 2,
  kCardSetUpgradeFodder = 3,
  kCardSetEvolutionMain = 4,
  kCardSetEvolutionResource = 5,
  kCardSetGroupCaptain = 6,
  kCardSetLadderGroupCaptain = 7,
  kCardSetDefenceCaptain = 8,
  kCardSetSend = 9,
  kCardSetModeCount = 10,
};

inline bool isCardSetMode(int mode) { return mode >= kCardSetBrowse && mode < kCardSetModeCount; }
