// CardSetSorter: the card list's orders. Each comparator answers whether
// card a goes before card b by comparing a row of keys in turn (larger first
// where the list wants the strongest on top) and ends on the uid, so the
// order is a strict weak order and the same cards always list the same way.
#pragma once
#include <vector>

class CardData;

namespace CardSetSorter {

// The priority of a big type (1 to 7) in each order's table; 0 outside.
int defaultPriority(int bigType);
int sellPriority(int bigType);
int fodderPriority(int bigType);

bool sorter_cardset_default(CardData* a, CardData* b);
bool sorter_cardset_sell(CardData* a, CardData* b);
bool sorter_cardset_fodder(CardData* a, CardData* b);
bool sorter_cardset_upgradechoosemain(CardData* a, CardData* b);
bool sorter_cardset_evochoosemain(CardData* a, CardData* b);
bool sorter_cardset_cardgroupedit(CardData* a, CardData* b);
bool sorter_cardset_evoresource(CardData* a, CardData* b);

using Comparator = bool (*)(CardData*, CardData*);
// The comparator of a list mode (0 to 9); null for the evolution resource
// list, which keeps the order it was handed.
Comparator comparatorForMode(int mode);
// Sorts stably by the mode's comparator.
void sortForMode(int mode, std::vector<CardData*>& cards);

}  // namespace CardSetSorter
