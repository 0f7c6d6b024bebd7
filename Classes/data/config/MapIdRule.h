// MapIdRule: the arithmetic of map and object ids the tables rely on
// (map id = mode * 10000 + big map * 100 + level).
#pragma once

// Object ids: the single-value resources, then the item and card ranges.
enum ObjId {
  kObjIdCoin = 0,
  kObjIdGem = 1,
  kObjIdFriendship = 2,
  kObjIdStrength = 3,
  kObjIdLuck = 4,
  kObjIdPvpCoin = 5,       // honor
  kObjIdTowerCoin = 6,     // courage medal
  kObjIdTriumphMedal = 7,
  kObjIdPiece = 8,         // universal fragment
  kObjIdVipExp = 9,
  kObjIdQuestScore = 10,
  kObjIdItemFirst = 1000,
  kObjIdCardFirst = 10000,
};

struct MapIdRule {
  static int mapMode(int mapId) { return mapId / 10000; }
  static int levelId(int mapId) { return mapId % 100; }
  // Modes 1 to 3 are the campaign; every other mode is an activity.
  static bool isCampaignMode(int mode) { return mode >= 1 && mode <= 3; }
  static bool isCardId(int objId) { return objId >= kObjIdCardFirst && objId <= 99999; }
  static bool isItemId(int objId) { return objId >= kObjIdItemFirst && objId < kObjIdCardFirst; }
};
