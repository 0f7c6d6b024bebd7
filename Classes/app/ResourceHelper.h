// ResourceHelper: static functions that turn the game's integer ids into
// what the screens show: the object-id space (currencies, items, cards)
// with each id's icon, frame and rarity from the tables, the map-id
// arithmetic (mode * 10000 + big map * 100 + level), class names and the
// countdown and invite-code texts.
#pragma once
#include <string>

#include "data/config/MapIdRule.h"

class ResourceHelper {
 public:
  static bool isItem(int id) { return MapIdRule::isItemId(id); }
  static bool isCard(int id) { return MapIdRule::isCardId(id); }
  static std::string getObjImg(int id);
  static int getObjRarity(int id);
  static std::string getCardHeadImgName(int cardType);
  static std::string getHeadBgImg(int rarity);
  static std::string getItemBgImg(int rarity);

  static bool isHeroClass(int cardClass) { return cardClass >= 1 && cardClass <= 5; }
  static int getMapId(int mode, int bigMap, int level) { return mode * 10000 + bigMap * 100 + level; }
  static int getMapMode(int mapId) { return MapIdRule::mapMode(mapId); }
  static int getMapBigId(int mapId) { return (mapId % 10000) / 100; }
  static int getLevelId(int mapId) { return MapIdRule::levelId(mapId); }
  static int getMapBigIdByIndexType(int index) { return index + 1; }
  static int getMapIndexTypeByMapBigId(int bigMap) { return bigMap - 1; }
  static int getLevelNum(int index);
  static bool isForever(double seconds) { return seconds >= 600000000.0; }

  static std::string getCardClassName(int cardClass);
  static std::string getModeName(int mode);
  static std::string getBigMapName(int bigMapId);
  static std::string getTimeString(int seconds);
  // Base 26 in the letters A-Z, at least five letters; a negative number
  // is written from its unsigned 32-bit value, so every id has a code.
  static std::string getInviteCode(long long number);

  static std::string getCardClassBigImgName(int cardClass);
  static std::string getCardClassImgName(int cardClass);
  static std::string getCardClassMainImgName(int cardClass);
  static std::string getCardClassBubbleImgName(int cardClass);
  static std::string getBookClassImg(int cardClass);
  static std::string getCardStarName(int stars);
  static std::string getCardQualityName(int quality);
  static std::string getCardBigTypeName(int bigType);
  static std::string getItemTypeString(int subType);
  static std::string getObjName(int id);
  static int getObjAniRarity(int id);
  static bool needShowGainGoodCardPopUp(int id);
  static std::string getEvoConditionStatusString(int status);
  // What a card needs as evolution resource; empty without its rows.
  static std::string getCardEvoConditionDesc(int cardType);

  // Experience walked along a level table; what is left at the top level
  // is dropped.
  static void getPlayerNextLevel(int level, int exp, int gained, int& outLevel, int& outExp);
  static void getCardNextLevel(int level, int exp, int gained, int& outLevel, int& outExp);
  static void getSkillNextLevel(int level, int exp, int gained, int& outLevel, int& outExp);

  // How long ago a battle record was made ("yyyy-mm-ddThh:mm:ss" text).
  static std::string getRecordTimeStr(const std::string& isoTime);
  // Effect and skill descriptions from the tables, formatted only through
  // the checked formatter (a text it refuses is shown unformatted).
  static std::string getEffectDesc(int effectId, int skillLevel, int attack);
  static std::string getSkillDesc(int skillId, int skillLevel, int attack);

  static float randomDura(float max);
  static float randomDelay() { return randomDura(0.1f); }
};
