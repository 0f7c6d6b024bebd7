// EnemyEmbattleInfo: the enemy formation of the coming battle as the
// automatic formation reads it: per lane, the monsters by card id with their
// counts and the lane's pressure and threat numbers.
#pragma once
#include <map>

#include "battle/rules/BattleTypes.h"

class EnemyInfoDat;
class MonsterRandomDat;

struct EmbattleInfo {
  int cardId = 0;
  int cardLevel = 0;
  int specialSkillLv = 0;
  int passiveSkillLv = 0;
  // Times of a fixed monster, Factor of a random one.
  int factor = 0;
  int column = 0;
  int lane = 0;
  int count = 0;
};

class RowEmbattleInfo {
 public:
  // A card id already present only adds its count.
  void load(const EmbattleInfo& info);
  void reset() { m_cards.clear(); }
  bool empty() const { return m_cards.empty(); }
  const std::map<int, EmbattleInfo>& getCards() const { return m_cards; }

  // k13 / 10 + kOther / 2 (k13: the count of class-13 monsters).
  int getAutoEmbattleNumPhase1() const;
  // kOther when there is no class-13 monster, else kOther * 500 + k13 * 100.
  int getAutoEmbattleNumPhase2() const;
  // The lane of the entry of the smallest card id; 4 when empty.
  int getRow() const;

 private:
  void countClasses(int& k13, int& kOther) const;

  std::map<int, EmbattleInfo> m_cards;
};

class EnemyEmbattleInfo {
 public:
  static constexpr int kLaneCount = kBattleLaneCount;

  // Lanes outside 0..4 give null.
  RowEmbattleInfo* getRowEmbattleInfo(int lane);
  const RowEmbattleInfo* getRowEmbattleInfo(int lane) const;
  void reset();
  // Entries whose lane is outside 0..4 are ignored.
  void loadCard(const EnemyInfoDat* row, int column, int lane, int count);
  void loadCard(const MonsterRandomDat* row, int column, int lane, int count);
  void loadInfo(const EmbattleInfo& info);

 private:
  RowEmbattleInfo m_rows[kLaneCount];
};
