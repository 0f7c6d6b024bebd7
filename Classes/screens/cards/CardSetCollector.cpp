#include "screens/cards/CardSetCollector.h"

#include "app/SettingCache.h"
#include "app/UIDataSharer.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/CardSetSorter.h"

namespace CardSetCollector {

namespace {

CardBagData* bag() { return GetGameData()->getCardBagData(); }

bool freeAndUnlocked(const CardData* card) { return !bag()->isInCardGroup(card->getUid()) && !card->isLock(); }

CardGroupData* groupOfMode(int mode) {
  if (mode == kCardSetGroupCaptain) return bag()->getCurrCardGroup();
  return GetGameData()->getLadderData()->getLadderCardGroup();
}

}  // namespace

bool passesClassFilter(int mode, int filter, int cardClass) {
  if (filter == 0 || cardClass == filter) return true;
  if (mode == kCardSetGroupCaptain || mode == kCardSetLadderGroupCaptain || mode == kCardSetDefenceCaptain) {
    return false;
  }
  if (filter != kMonsterFilter) return false;
  if (cardClass > kMonsterFilter) return true;
  return cardClass == 0 && (mode == kCardSetBrowse || mode == kCardSetSell);
}

bool belongsToMode(int mode, const CardData* card, int mainUid, bool onlyFodder) {
  const int big = card->getBigType();
  switch (mode) {
    case kCardSetBrowse:
      return true;
    case kCardSetSell:
      return freeAndUnlocked(card);
    case kCardSetUpgradeMain:
      return big == 1;
    case kCardSetUpgradeFodder:
      if (card->getUid() == mainUid || !freeAndUnlocked(card) || big == 7) return false;
      return !onlyFodder || (big != 1 && big != 2 && big != 3);
    case kCardSetEvolutionMain: {
      CardInfoDat* row = GetCardInfoConfig()->getDatByID(card->getType());
      return big == 1 && row && row->getNextCardID() > 0;
    }
    case kCardSetGroupCaptain:
    case kCardSetLadderGroupCaptain:
    case kCardSetDefenceCaptain: {
      CardGroupData* group = groupOfMode(mode);
      return big == 1 && group && group->containCard(card->getUid());
    }
    case kCardSetSend:
      return freeAndUnlocked(card) && card->getStars() > 3;
    default:
      return false;
  }
}

std::vector<CardData*> collect(int mode, int filter) {
  std::vector<CardData*> out;
  if (!isCardSetMode(mode)) return out;
  if (mode == kCardSetEvolutionResource) {
    engine::Array* list = UIDataSharer::getInstance()->getEvoResourceCards();
    if (!list) return out;
    for (engine::Ref* r : *list) {
      auto* card = dynamic_cast<CardData*>(r);
      if (card && bag()->isMyCard(card->getUid()) && passesClassFilter(mode, filter, card->getCardClass())) {
        out.push_back(card);
      }
    }
    return out;
  }
  const int mainUid = UIDataSharer::getInstance()->getUpgradeMainCardId();
  const bool onlyFodder = SettingCache::getInstance()->isOnlyFodderEnable();
  for (const engine::DictElement& e : bag()->getCards()->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (!passesClassFilter(mode, filter, card->getCardClass())) continue;
    if (belongsToMode(mode, card, mainUid, onlyFodder)) out.push_back(card);
  }
  CardSetSorter::sortForMode(mode, out);
  return out;
}

std::vector<int> autoSellUids() {
  std::vector<int> out;
  for (CardData* card : collect(kCardSetSell, 0)) {
    if (card->canAutoSell()) out.push_back(card->getUid());
  }
  return out;
}

}  // namespace CardSetCollector
