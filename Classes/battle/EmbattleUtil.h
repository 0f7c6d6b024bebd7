// EmbattleUtil: the automatic formation: places the cards of a card group on
// the deployment field by the enemy formation, lane by lane (supporting
// cards where pressure is lowest, the strongest cards before the most
// threatened lanes, the rest where pressure exceeds what is placed, anything
// left in the first free cell). It changes only the group's placement.
#pragma once
#include <functional>

class CardData;
class CardGroupData;
class CardInfoDat;
class EnemyEmbattleInfo;

class EmbattleUtil {
 public:
  // Finds an owned card by uid (the card bag in the game).
  using CardLookup = std::function<CardData*(int uid)>;

  // columns: how many deployment columns the player may use; friendCard may
  // be null. The cards are the player's own, from the card bag.
  static void autoEmbattle(CardGroupData* group, CardData* friendCard, EnemyEmbattleInfo* enemy, int columns);
  static void autoEmbattle(CardGroupData* group, CardData* friendCard, EnemyEmbattleInfo* enemy, int columns,
                           const CardLookup& lookup);
  static int cardClassInAutoEmbattle(const CardInfoDat* row);
  static int cardClassInAutoEmbattle(const CardData* card);
};

int embattle_priority(int autoClass);
bool sorter_auto_embattle(const CardData* a, const CardData* b);
