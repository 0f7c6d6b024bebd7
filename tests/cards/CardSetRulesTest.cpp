// The card list's rules without a screen: the three priority tables; every
// comparator a strict weak order ending on the uid (so equal cards list the
// same way every time) and its first keys; the class filter by mode (monster
// class, class 0 in browse and sell only, exact class for captains); which
// cards each mode lists (grouped and locked cards never sold or sent, the
// main card never its own fodder); auto-sell taking only what the sell list
// shows; the grid's half-open slots, row counts and bottom-up rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CardsFixture.h"
#include "screens/cards/CardSetCollector.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/CardSetSorter.h"
#include "screens/cards/GridTableView.h"

using namespace zr::test;

namespace {

TEST(CardSetPriority, TablesByBigType) {
  const int def[] = {0, 7, 1, 2, 6, 5, 4, 3, 0};
  const int sell[] = {0, 1, 6, 5, 4, 3, 2, 7, 0};
  const int fodder[] = {0, 2, 4, 3, 7, 6, 5, 1, 0};
  for (int big = 0; big <= 8; ++big) {
    EXPECT_EQ(CardSetSorter::defaultPriority(big), def[big]) << big;
    EXPECT_EQ(CardSetSorter::sellPriority(big), sell[big]) << big;
    EXPECT_EQ(CardSetSorter::fodderPriority(big), fodder[big]) << big;
  }
  EXPECT_EQ(CardSetSorter::defaultPriority(-1), 0);
}

class CardSetOrder : public CardsTest {};

TEST_F(CardSetOrder, EveryComparatorIsAStrictWeakOrderEndingOnUid) {
  // Pairs of identical cards differ only by uid; grouped, locked, levels and types mixed.
  const int types[] = {11001, 11001, 11003, 40101, 40101, 40201, 61001, 15002, 12001, 12001};
  const int levels[] = {5, 5, 30, 1, 1, 1, 10, 20, 5, 7};
  std::vector<CardData*> cards;
  for (int i = 0; i < 10; ++i) cards.push_back(own(100 - i, types[i], levels[i]));
  group({98, 92});
  using CardSetSorter::Comparator;
  const Comparator all[] = {&CardSetSorter::sorter_cardset_default, &CardSetSorter::sorter_cardset_sell,
                            &CardSetSorter::sorter_cardset_fodder, &CardSetSorter::sorter_cardset_upgradechoosemain,
                            &CardSetSorter::sorter_cardset_evochoosemain, &CardSetSorter::sorter_cardset_cardgroupedit,
                            &CardSetSorter::sorter_cardset_evoresource};
  for (Comparator less : all) {
    for (CardData* a : cards) {
      EXPECT_FALSE(less(a, a));
      for (CardData* b : cards) {
        if (a != b) {
          EXPECT_NE(less(a, b), less(b, a)) << a->getUid() << " " << b->getUid();
        }
        for (CardData* c : cards) {
          if (less(a, b) && less(b, c)) {
            EXPECT_TRUE(less(a, c));
          }
        }
      }
    }
    // Twins (same type and level) list by uid.
    EXPECT_TRUE(less(cards[1], cards[0]));
  }
}

TEST_F(CardSetOrder, FirstKeysOfEachMode) {
  CardData* hero = own(1, 11001, 5);
  CardData* exp = own(2, 40101, 1);
  CardData* book = own(3, 40201, 1);
  CardData* monster = own(4, 61001, 1);
  CardData* strong = own(5, 11003, 1);
  // Browse: heroes (7) before monsters (6) before exp cards (1); among heroes quality first.
  std::vector<CardData*> list = {exp, monster, hero, book, strong};
  CardSetSorter::sortForMode(kCardSetBrowse, list);
  EXPECT_EQ(list, (std::vector<CardData*>{strong, hero, monster, book, exp}));
  // Sell: exp cards (6) and skill books (5) first, heroes last.
  list = {hero, monster, strong, exp, book};
  CardSetSorter::sortForMode(kCardSetSell, list);
  EXPECT_EQ(list.front(), exp);
  EXPECT_EQ(list[1], book);
  // Fodder: monsters (7) first.
  CardSetSorter::sortForMode(kCardSetUpgradeFodder, list);
  EXPECT_EQ(list.front(), monster);
  // Captain choice: level first.
  hero->setLevel(20);
  list = {strong, hero};
  CardSetSorter::sortForMode(kCardSetGroupCaptain, list);
  EXPECT_EQ(list.front(), hero);
  // The evolution resource list keeps the order it was handed.
  list = {book, exp};
  CardSetSorter::sortForMode(kCardSetEvolutionResource, list);
  EXPECT_EQ(list.front(), book);
  EXPECT_EQ(CardSetSorter::comparatorForMode(kCardSetEvolutionResource), nullptr);
  EXPECT_EQ(CardSetSorter::comparatorForMode(99), nullptr);
}

struct FilterCase {
  int mode, filter, cardClass;
  bool passes;
};

class ClassFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ClassFilter, ByModeAndClass) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(CardSetCollector::passesClassFilter(c.mode, c.filter, c.cardClass), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassFilter,
    ::testing::Values(FilterCase{kCardSetBrowse, 0, 3, true}, FilterCase{kCardSetBrowse, 3, 3, true},
                      FilterCase{kCardSetBrowse, 2, 3, false}, FilterCase{kCardSetBrowse, 6, 7, true},
                      FilterCase{kCardSetBrowse, 6, 0, true}, FilterCase{kCardSetSell, 6, 0, true},
                      FilterCase{kCardSetEvolutionResource, 6, 0, false},
                      FilterCase{kCardSetEvolutionResource, 6, 9, true}, FilterCase{kCardSetBrowse, 6, 5, false},
                      FilterCase{kCardSetGroupCaptain, 6, 7, false}, FilterCase{kCardSetDefenceCaptain, 6, 6, true},
                      FilterCase{kCardSetLadderGroupCaptain, 0, 8, true}));

class CardSetLists : public CardsTest {
 protected:
  std::vector<int> uids(int mode, int filter = 0) {
    std::vector<int> out;
    for (CardData* c : CardSetCollector::collect(mode, filter)) out.push_back(c->getUid());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(CardSetLists, EachModeListsItsOwnCards) {
  own(1, 11001);               // hero, evolves, 3 stars, grouped captain
  own(2, 11002);               // hero, 4 stars
  own(3, 11003, 1, true);      // hero, 5 stars, locked
  own(4, 40101);               // exp card
  own(5, 40201);               // skill book
  own(6, 61005);               // monster
  own(7, 15002);               // hero, 5 stars, grouped
  group({1, 7});
  sharer()->setUpgradeMainCardId(2);
  EXPECT_EQ(uids(kCardSetBrowse), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(uids(kCardSetSell), (std::vector<int>{2, 4, 5, 6}));
  EXPECT_EQ(uids(kCardSetUpgradeMain), (std::vector<int>{1, 2, 3, 7}));
  EXPECT_EQ(uids(kCardSetUpgradeFodder), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(uids(kCardSetEvolutionMain), (std::vector<int>{1}));
  EXPECT_EQ(uids(kCardSetGroupCaptain), (std::vector<int>{1, 7}));
  EXPECT_EQ(uids(kCardSetSend), (std::vector<int>{2}));
  EXPECT_EQ(uids(kCardSetBrowse, 1), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(uids(99).empty());
}

TEST_F(CardSetLists, AutoSellNeverTakesGroupedOrLockedCards) {
  own(1, 40101);
  own(2, 40101, 1, true);
  own(3, 40201);
  own(4, 40102);
  own(5, 11001);
  group({5, 4});
  std::vector<int> picked = CardSetCollector::autoSellUids();
  std::sort(picked.begin(), picked.end());
  EXPECT_EQ(picked, (std::vector<int>{1, 3}));
}

TEST(GridSlots, HalfOpenRangesAndCheckedBounds) {
  // Slots of width 150 every 190 from 25: [25,175), [215,365) ... [785,935).
  EXPECT_EQ(GridTableView::slotAt(24.9f, 25, 190, 150, 5), -1);
  EXPECT_EQ(GridTableView::slotAt(25, 25, 190, 150, 5), 0);
  EXPECT_EQ(GridTableView::slotAt(174.9f, 25, 190, 150, 5), 0);
  EXPECT_EQ(GridTableView::slotAt(175, 25, 190, 150, 5), -1);
  EXPECT_EQ(GridTableView::slotAt(215, 25, 190, 150, 5), 1);
  EXPECT_EQ(GridTableView::slotAt(934, 25, 190, 150, 5), 4);
  EXPECT_EQ(GridTableView::slotAt(975, 25, 190, 150, 5), -1);
  EXPECT_EQ(GridTableView::slotAt(1e9f, 25, 190, 150, 5), -1);
  EXPECT_EQ(GridTableView::slotAt(0.0f / 0.0f, 25, 190, 150, 5), -1);
  EXPECT_EQ(GridTableView::rowCount(0, 5), 0);
  EXPECT_EQ(GridTableView::rowCount(5, 5), 1);
  EXPECT_EQ(GridTableView::rowCount(6, 5), 2);
  EXPECT_EQ(GridTableView::rowCount(6, 0), 0);
  EXPECT_EQ(GridTableView::listRowOfCell(0, 2), 1);
  EXPECT_EQ(GridTableView::listRowOfCell(1, 2), 0);
  EXPECT_EQ(GridTableView::listRowOfCell(2, 2), -1);
  EXPECT_EQ(GridTableView::listRowOfCell(-1, 2), -1);
}

}  // namespace
