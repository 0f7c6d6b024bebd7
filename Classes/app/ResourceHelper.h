// ResourceHelper: static functions that turn the game's integer ids into
// what the screens show: the object-id space (currencies, items, cards)
// with each id's icon, frame and rarity from the tables.
#pragma once
#include <string>

enum ObjId {
  kObjIdCoin = 0,
  kObjIdGem = 1,
  kObjIdFriendship = 2,
  kObjIdStrength = 3,
  kObjIdLuck = 4,
  kObjIdPvpCoin = 5,
  kObjIdTowerCoin = 6,
  kObjIdPiece = 8,
  kObjIdVipExp = 9,
  kObjIdItemFirst = 1000,
  kObjIdCardFirst = 10000,
};

class ResourceHelper {
 public:
  static bool isItem(int id) { return id >= 1000 && id <= 9999; }
  static bool isCard(int id) { return id >= 10000 && id <= 99999; }
  static std::string getObjImg(int id);
  static int getObjRarity(int id);
  static std::string getCardHeadImgName(int cardType);
  static std::string getHeadBgImg(int rarity);
  static std::string getItemBgImg(int rarity);
};
