/*
 * Orders the card list by turning each card into a row of numbers and comparing two rows from left
 * to right, so an earlier key outweighs all later ones. A list mode selects a comparator, and
 * sortForMode runs it over the vector in place. Keys are built afresh for every comparison from
 * the card, its config row and, in some orders, the card groups, so none of these may change while
 * a sort runs.
 */
#include "screens/cards/CardSetSorter.h"

#include <algorithm>

#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"

namespace CardSetSorter {

namespace {

// Indexed by big type minus one; the result is negated as a key, so the largest entry lists first.
// Here big type 1 scores 7 and leads, then come 4, 5, 6, 7, 3 and 2.
constexpr int kDefault[7] = {7, 1, 2, 6, 5, 4, 3};
constexpr int kSell[7] = {1, 6, 5, 4, 3, 2, 7};
constexpr int kFodder[7] = {2, 4, 3, 7, 6, 5, 1};

int lookup(const int (&table)[7], int bigType) { return bigType >= 1 && bigType <= 7 ? table[bigType - 1] : 0; }

// Keys where a smaller value lists first; "desc" keys go in negated.
using Keys = std::vector<long long>;

// Both rows must come from the same builder, since position alone gives a key its meaning. A card
// compared with itself yields false, as the sort requires.
bool before(const Keys& a, const Keys& b, const CardData* ca, const CardData* cb) {
  if (a != b) return a < b;
  return ca->getUid() < cb->getUid();
}

CardInfoDat* rowOf(const CardData* c) { return GetCardInfoConfig()->getDatByID(c->getType()); }

int inCurrentGroup(const CardData* c) {
  CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
  return group && group->containCard(c->getUid()) ? 1 : 0;
}

int inAnyGroup(const CardData* c) { return GetGameData()->getCardBagData()->isInCardGroup(c->getUid()) ? 1 : 0; }

int dirId(const CardData* c) {
  CardInfoDat* row = rowOf(c);
  return row ? row->getDirId() : 0;
}

// Group membership, then the card's strength, then its book place.
Keys strengthKeys(const CardData* c) {
  // Membership is 0 or 1 before negation, so a member's -1 sorts ahead of an outsider's 0,
  // whatever their quality or level.
  return {-inCurrentGroup(c), -inAnyGroup(c), -c->getQuality(), -c->getPhase(), -c->getStars(), -c->getLevel(),
          dirId(c)};
}

// All three levels must equal their limits exactly. A card without a config row counts as not
// maxed.
bool isMaxed(const CardData* c) {
  CardInfoDat* row = rowOf(c);
  if (!row) return false;
  return c->getLevel() == row->getLevelLimit() && c->getSpecialSkillLv() == row->getSpecialSkillLvLimit() &&
         c->getPassiveSkillLv() == row->getPassiveSkillLvLimit();
}

Keys withFront(long long front, Keys rest) {
  rest.insert(rest.begin(), front);
  return rest;
}

}  // namespace

int defaultPriority(int bigType) { return lookup(kDefault, bigType); }
int sellPriority(int bigType) { return lookup(kSell, bigType); }
int fodderPriority(int bigType) { return lookup(kFodder, bigType); }

bool sorter_cardset_default(CardData* a, CardData* b) {
  return before(withFront(-defaultPriority(a->getBigType()), strengthKeys(a)),
                withFront(-defaultPriority(b->getBigType()), strengthKeys(b)), a, b);
}

bool sorter_cardset_sell(CardData* a, CardData* b) {
  auto keys = [](const CardData* c) {
    CardInfoDat* row = rowOf(c);
    // Within a big type the cheapest card comes first, then the one with fewer stars, both read
    // from the config row.
    return Keys{-sellPriority(c->getBigType()), row ? row->getPrice() : 0, row ? row->getStars() : 0, dirId(c)};
  };
  return before(keys(a), keys(b), a, b);
}

bool sorter_cardset_fodder(CardData* a, CardData* b) {
  auto keys = [](const CardData* c) {
    CardInfoDat* row = rowOf(c);
    return Keys{-fodderPriority(c->getBigType()), -(row ? row->getExp() : 0), -(row ? row->getSpecialSkillExp() : 0),
                -(row ? row->getPassiveSkillExp() : 0), dirId(c)};
  };
  return before(keys(a), keys(b), a, b);
}

bool sorter_cardset_upgradechoosemain(CardData* a, CardData* b) {
  // A maxed card gets 1 in front and sinks below all others, even if it is in the current group.
  return before(withFront(isMaxed(a) ? 1 : 0, strengthKeys(a)), withFront(isMaxed(b) ? 1 : 0, strengthKeys(b)), a, b);
}

bool sorter_cardset_evochoosemain(CardData* a, CardData* b) {
  return before(withFront(a->getEvoCondition(), strengthKeys(a)), withFront(b->getEvoCondition(), strengthKeys(b)), a,
                b);
}

bool sorter_cardset_cardgroupedit(CardData* a, CardData* b) {
  auto keys = [](const CardData* c) {
    CardInfoDat* row = rowOf(c);
    // Only the level is the card's own; quality, phase and stars come from its config row, with 0
    // for a missing row.
    return Keys{-c->getLevel(), -(row ? row->getQuality() : 0), -(row ? row->getPhase() : 0),
                -(row ? row->getStars() : 0), dirId(c)};
  };
  return before(keys(a), keys(b), a, b);
}

bool sorter_cardset_evoresource(CardData* a, CardData* b) {
  // Nothing is negated here, so the weakest card comes first.
  auto keys = [](const CardData* c) { return Keys{c->getStars(), c->getLevel(), dirId(c)}; };
  return before(keys(a), keys(b), a, b);
}

Comparator comparatorForMode(int mode) {
  switch (mode) {
    case 0:
      return &sorter_cardset_default;
    case 1:
    case 9:
      // The send list (mode 9) shares the sell order.
      return &sorter_cardset_sell;
    case 2:
      return &sorter_cardset_upgradechoosemain;
    case 3:
      return &sorter_cardset_fodder;
    case 4:
      return &sorter_cardset_evochoosemain;
    case 6:
    case 7:
    case 8:
      return &sorter_cardset_cardgroupedit;
    default:
      return nullptr;
  }
}

void sortForMode(int mode, std::vector<CardData*>& cards) {
  if (Comparator cmp = comparatorForMode(mode)) std::stable_sort(cards.begin(), cards.end(), cmp);
}

}  // namespace CardSetSorter
