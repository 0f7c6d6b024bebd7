// CardSetCollector: which owned cards the card list shows in a mode under a
// class filter, in the mode's order. Kept apart from the screen so the rules
// (groups, locks, big types, the monster class) are read and tested alone.
#pragma once
#include <vector>

class CardData;

namespace CardSetCollector {

constexpr int kMonsterFilter = 6;

// Whether a card of this class passes filter f (0 all, 1 to 5 the classes,
// 6 monsters: above 6, and class 0 too in browse and sell; modes 6 to 8 take
// only the exact class).
bool passesClassFilter(int mode, int filter, int cardClass);
// Whether an owned card belongs on the list of the mode (class aside).
// mainUid is the upgrade main card (mode 3), onlyFodder the stored switch.
bool belongsToMode(int mode, const CardData* card, int mainUid, bool onlyFodder);
// The listed cards of the mode, filtered and ordered (mode 5: the shared
// evolution resource list in its own order).
std::vector<CardData*> collect(int mode, int filter);
// The owned cards auto-sell adds: those it may sell that the sell list itself
// would show (never grouped, never locked).
std::vector<int> autoSellUids();

}  // namespace CardSetCollector
