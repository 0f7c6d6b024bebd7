#include "app/ResourceHelper.h"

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
