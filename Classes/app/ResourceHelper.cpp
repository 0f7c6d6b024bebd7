#include "app/ResourceHelper.h"

#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"

std::string ResourceHelper::getObjImg(int id) {
  if (isItem(id)) {
    ItemInfoDat* row = GetItemInfoConfig()->getDatByID(id);
    return row ? row->getPicture() : std::string();
  }
  if (isCard(id)) {
    CardInfoDat* row = GetCardInfoConfig()->getDatByID(id);
    return row ? row->getPicture() : std::string();
  }
  switch (id) {
    case kObjIdGem: return "UI/main_960/icon_gem.png";
    case kObjIdFriendship: return "UI/settle_960/icon_friendship.png";
    case kObjIdStrength: return "UI/main_960/icon_tili.png";
    case kObjIdLuck: return "UI/map_960/map_icon_luck.png";
    case kObjIdPvpCoin: return "UI/main_960/icon_pvpcoin.png";
    case kObjIdTowerCoin: return "UI/main_960/icon_towercoin.png";
    case kObjIdPiece: return "UI/fragment_960/icon_piece.png";
    case kObjIdVipExp: return "UI/main_960/icon_vipexp.png";
    default: return "UI/main_960/icon_coin.png";
  }
}

int ResourceHelper::getObjRarity(int id) {
  if (isItem(id)) {
    ItemInfoDat* row = GetItemInfoConfig()->getDatByID(id);
    return row ? row->getQuality() : 5;
  }
  if (isCard(id)) {
    CardInfoDat* row = GetCardInfoConfig()->getDatByID(id);
    return row ? row->getQuality() : 5;
  }
  return id == kObjIdGem ? 5 : 4;
}

std::string ResourceHelper::getCardHeadImgName(int cardType) {
  CardInfoDat* row = GetCardInfoConfig()->getDatByID(cardType);
  return row ? row->getHeadImgName() : std::string();
}

std::string ResourceHelper::getHeadBgImg(int rarity) {
  return StringUtil::stringWithFormat("UI/friend_960/friend_touxiangdi%02d.png", rarity);
}

std::string ResourceHelper::getItemBgImg(int rarity) {
  return StringUtil::stringWithFormat("UI/item_960/prop_kindbg%02d.png", rarity);
}

int ResourceHelper::getLevelNum(int index) {
  static const int kLevels[] = {6, 9, 9, 12, 12, 12, 12, 15, 15, 15, 15, 15, 15};
  if (index < 0 || index >= static_cast<int>(sizeof(kLevels) / sizeof(kLevels[0]))) return 0;
  return kLevels[index];
}

std::string ResourceHelper::getCardClassName(int cardClass) {
  static const char* const kKeys[] = {"Battle_FilterAllClass", "Cards_Class_Tank", "Cards_Class_Warrior",
                                      "Cards_Class_Archer", "Cards_Class_Magician", "Cards_Class_Priest"};
  if (cardClass < 0 || cardClass > 5) return "Other";
  return LocalizationUtil::getInstance()->getDataByKey(kKeys[cardClass]);
}

std::string ResourceHelper::getModeName(int mode) {
  return LocalizationUtil::getInstance()->getDataByKey("SelectLevel_Mode" + std::to_string(mode));
}

std::string ResourceHelper::getBigMapName(int bigMapId) {
  return LocalizationUtil::getInstance()->getDataByKey("SelectMap_MapName_" + std::to_string(bigMapId));
}

std::string ResourceHelper::getTimeString(int seconds) {
  const int days = seconds / 86400;
  const int hours = seconds % 86400 / 3600;
  if (days == 0) {
    return StringUtil::stringWithFormat("%02d:%02d:%02d", hours, seconds % 3600 / 60, seconds % 60);
  }
  // The checked formatter: a table text whose conversions do not match two
  // integers gives an empty text, never a printf of the unknown.
  return LocalizationUtil::getInstance()->getFormattedDataByKey("TimeStr", days, hours);
}

std::string ResourceHelper::getInviteCode(long long number) {
  unsigned long long n = number < 0 ? static_cast<unsigned long long>(static_cast<unsigned int>(number))
                                    : static_cast<unsigned long long>(number);
  std::string code;
  do {
    code.insert(code.begin(), static_cast<char>('A' + n % 26));
    n /= 26;
  } while (n > 0);
  if (code.size() < 5) code.insert(0, 5 - code.size(), 'A');
  return code;
}
