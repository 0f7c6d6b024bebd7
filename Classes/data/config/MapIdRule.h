// MapIdRule: the arithmetic of map and object ids the tables rely on
// (map id = mode * 10000 + big map * 100 + level).
#pragma once

struct MapIdRule {
  static int mapMode(int mapId) { return mapId / 10000; }
  static int levelId(int mapId) { return mapId % 100; }
  // Modes 1 to 3 are the campaign; every other mode is an activity.
  static bool isCampaignMode(int mode) { return mode >= 1 && mode <= 3; }
  static bool isCardId(int objId) { return objId >= 10000 && objId <= 99999; }
  static bool isItemId(int objId) { return objId >= 1000 && objId <= 9999; }

  // Object ids of the single-value resources.
  static constexpr int kObjHonor = 5;
  static constexpr int kObjCourageMedal = 6;
  static constexpr int kObjTriumphMedal = 7;
  static constexpr int kObjUniversalFragment = 8;
  static constexpr int kObjVipExp = 9;
  static constexpr int kObjQuestScore = 10;
};
