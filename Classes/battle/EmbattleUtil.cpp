/*
 * Empties a card group's placement and rebuilds it in four passes over a work list of its cards.
 * Three passes pick lanes from the enemy's per-lane numbers and the last fills free cells. Two
 * per-lane counters carry the state from pass to pass, and friendInPlay tells whether the friend's
 * card, kept under uid 0, still needs a place.
 */
#include "battle/EmbattleUtil.h"

#include <algorithm>
#include <vector>

#include "battle/rules/EnemyEmbattleInfo.h"
#include "data/config/CardInfoConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

namespace {

constexpr int kLanes = EnemyEmbattleInfo::kLaneCount;
constexpr int kFriendParkPos = 49;

// One card taking part: an owned card (uid) or the friend's (uid 0).
struct Candidate {
  CardData* card;
  int uid;
  bool isFriend;
};

bool sortCandidates(const Candidate& a, const Candidate& b) { return sorter_auto_embattle(a.card, b.card); }

struct LaneOrder {
  int lane;
  int threat;
};

}  // namespace

// Four evo ids replace the card's own class: 1507 counts as class 4, which embattle_priority ranks
// highest. A null row gives 0, which ranks lowest.
int EmbattleUtil::cardClassInAutoEmbattle(const CardInfoDat* row) {
  if (!row) return 0;
  switch (row->getEvoId()) {
    case 1501:
    case 1506: return 2;
    case 1504: return 1;
    case 1507: return 4;
    default: return row->getCardClass();
  }
}

int EmbattleUtil::cardClassInAutoEmbattle(const CardData* card) {
  return card ? cardClassInAutoEmbattle(GetCardInfoConfig()->getDatByID(card->getType())) : 0;
}

int embattle_priority(int autoClass) {
  switch (autoClass) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    default: return 0;
  }
}

// Class outranks strength: class 4 with combat value 100 sorts before class 3 with 900, as
// priority 5 beats 4. Both cards must be non-null, since a tie reads their combat values.
bool sorter_auto_embattle(const CardData* a, const CardData* b) {
  int pa = embattle_priority(EmbattleUtil::cardClassInAutoEmbattle(a));
  int pb = embattle_priority(EmbattleUtil::cardClassInAutoEmbattle(b));
  if (pa != pb) return pa > pb;
  return a->getCombatValue() > b->getCombatValue();
}

void EmbattleUtil::autoEmbattle(CardGroupData* group, CardData* friendCard, EnemyEmbattleInfo* enemy, int columns) {
  autoEmbattle(group, friendCard, enemy, columns, [](int uid) -> CardData* {
    CardBagData* bag = GetGameData()->getCardBagData();
    return bag ? bag->getCardByUid(uid) : nullptr;
  });
}

void EmbattleUtil::autoEmbattle(CardGroupData* group, CardData* friendCard, EnemyEmbattleInfo* enemy, int columns,
                                const CardLookup& lookup) {
  if (!group || !enemy) return;
  // W: the group's cards in placement order; cards the bag does not know stay out.
  std::vector<Candidate> w;
  for (const engine::DictElement& element : group->getCards()->elements()) {
    int uid = static_cast<int>(element.intKey);
    CardData* card = lookup ? lookup(uid) : nullptr;
    if (card) w.push_back(Candidate{card, uid, false});
  }
  // Must follow the loop above, which reads the uids from this same dictionary.
  group->getCards()->removeAllObjects();
  group->setCardPosInAutoEmbattle(kFriendParkPos, 0, true);
  group->setIsDirty(true);

  // next is the first unused column of a lane. placed counts cards from phases 2 and 3 only, so a
  // support card uses a column without lowering the pressure phase 3 sees.
  int next[kLanes] = {};
  int placed[kLanes] = {};
  std::vector<Candidate> leftovers;
  bool friendInPlay = friendCard != nullptr;

  auto place = [&](const Candidate& c, int column, int lane) {
    return group->setCardPosInAutoEmbattle(column * kLanes + lane, c.isFriend ? 0 : c.uid, c.isFriend);
  };
  auto phase1 = [&](int lane) { return enemy->getRowEmbattleInfo(lane)->getAutoEmbattleNumPhase1(); };

  // Phase 1: supporting cards go where the pressure is lowest.
  std::vector<Candidate> support;
  for (auto it = w.begin(); it != w.end();) {
    if (cardClassInAutoEmbattle(it->card) == 5) {
      support.push_back(*it);
      it = w.erase(it);
    } else {
      ++it;
    }
  }
  if (friendCard && cardClassInAutoEmbattle(friendCard) == 5) {
    support.push_back(Candidate{friendCard, 0, true});
    friendInPlay = false;
  }
  for (const Candidate& c : support) {
    int best = kLanes - 1;
    // Every support card in a lane adds 1 to its pressure, which spreads them out. With two lanes
    // at 0, the first card takes the higher-numbered one, making it 1, and the next takes the
    // other.
    for (int lane = kLanes - 1; lane >= 0; --lane)
      if (phase1(lane) + next[lane] < phase1(best) + next[best]) best = lane;
    if (next[best] < columns && place(c, next[best], best))
      ++next[best];
    else
      leftovers.push_back(c);
  }

  // Phase 2: the strongest cards before the most threatened lanes.
  std::vector<LaneOrder> lanes;
  for (int lane = 0; lane < kLanes; ++lane) {
    int threat = enemy->getRowEmbattleInfo(lane)->getAutoEmbattleNumPhase2();
    if (threat > 0) lanes.push_back(LaneOrder{lane, threat});
  }
  std::stable_sort(lanes.begin(), lanes.end(), [](const LaneOrder& a, const LaneOrder& b) {
    if (a.threat != b.threat) return a.threat > b.threat;
    return a.lane > b.lane;
  });
  std::vector<Candidate> cards = w;
  if (friendInPlay) cards.push_back(Candidate{friendCard, 0, true});
  std::stable_sort(cards.begin(), cards.end(), sortCandidates);
  // With 8 cards and 3 threatened lanes, the 3 best cards get one lane each and the other 5 wait
  // for phase 3.
  size_t rounds = std::min(cards.size(), lanes.size());
  std::vector<Candidate> stillInW;
  for (size_t i = 0; i < cards.size(); ++i) {
    const Candidate& c = cards[i];
    if (i >= rounds) {
      // friendInPlay adds the friend again before phase 3, so listing it here would enter it
      // twice.
      if (!c.isFriend) stillInW.push_back(c);
      continue;
    }
    int lane = lanes[i].lane;
    if (next[lane] < columns && place(c, next[lane], lane)) {
      ++next[lane];
      ++placed[lane];
      if (c.isFriend) friendInPlay = false;
    } else {
      leftovers.push_back(c);
      if (!c.isFriend) stillInW.push_back(c);
    }
  }

  // Phase 3: the rest where the pressure exceeds what is already placed.
  cards = stillInW;
  if (friendInPlay) cards.push_back(Candidate{friendCard, 0, true});
  std::stable_sort(cards.begin(), cards.end(), sortCandidates);
  for (const Candidate& c : cards) {
    int best = -1;
    // Most pressure left over wins: a lane at 5 with 1 card placed leaves 4 and beats one at 3
    // with none, but two more cards bring it to 2 and the choice moves on.
    for (int lane = kLanes - 1; lane >= 0; --lane) {
      if (enemy->getRowEmbattleInfo(lane)->empty()) continue;
      if (best < 0 || phase1(lane) - placed[lane] > phase1(best) - placed[best]) best = lane;
    }
    if (best < 0) best = kLanes - 1;
    if (next[best] < columns && place(c, next[best], best)) {
      ++next[best];
      ++placed[best];
    } else {
      leftovers.push_back(c);
    }
  }

  // Phase 4: leftovers into the first cell that takes them.
  auto placeFirstFree = [&](const Candidate& c) {
    // Goes column by column from the highest lane down; a card that no cell accepts stays
    // unplaced.
    for (int column = 0; column < columns; ++column)
      for (int lane = kLanes - 1; lane >= 0; --lane)
        if (place(c, column, lane)) return;
  };
  for (const Candidate& c : leftovers) placeFirstFree(c);

  if (group->getFriendPosId() == kFriendParkPos) placeFirstFree(Candidate{friendCard, 0, true});
}
