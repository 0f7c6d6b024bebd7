// LadderData: the player's standing on the ranked ladder: rank, best rank,
// fights played and bought today, the cool-down before the next fight, the
// opponents offered, the ranking list, the defence card group and the
// outcome of the last ladder fight.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class LadderBattleData;
class LadderCardGroupData;
class LadderEnemy;

class LadderData : public engine::Ref {
 public:
  LadderData();
  ~LadderData() override;

  virtual engine::Array* getEnemies() const { return m_enemies; }
  virtual engine::Array* getRanks() const { return m_ranks; }
  virtual int getMyRank() const { return m_myRank; }
  virtual void setMyRank(int v) { m_myRank = v; }
  virtual int getPlayCount() const { return m_playCount; }
  virtual void setPlayCount(int v) { m_playCount = v; }
  virtual int getBuyCount() const { return m_buyCount; }
  virtual void setBuyCount(int v) { m_buyCount = v; }
  virtual int getHighestRank() const { return m_highestRank; }
  virtual void setHighestRank(int v) { m_highestRank = v; }
  virtual double getCdTime() const { return m_cdTime; }
  virtual void setCdTime(double v) { m_cdTime = v; }
  virtual LadderEnemy* getCurEnemy() const { return m_curEnemy; }
  // Null clears the choice.
  virtual void setCurEnemy(LadderEnemy* enemy);

  // The ladder information reply; null changes nothing.
  void parse(const engine::Dictionary* data);
  // Opponents and ranking, each replaced whole and ordered by rank, lowest
  // first; elements that are not dictionaries are skipped. Null changes nothing.
  void parseEnemy(const engine::Array* list);
  void parseRanks(const engine::Array* list);
  // After a fight, once parse has stored the new standing.
  void parseBattle(engine::Dictionary* enemyInfo, int oldRank, int oldHighestRank, bool isWin);
  virtual void reset();
  // The cool-down runs down and stops at 0.
  virtual void updateData(double dt);
  void clearLadderCD() { m_cdTime = 0; }
  void addLadderPlayCount();

  LadderCardGroupData* getLadderCardGroup() const { return m_ladderCardGroup; }
  LadderBattleData* getLadderBattleData() const { return m_ladderBattleData; }
  bool isNeedToGetEnemies() const;
  bool isJustInit() const { return m_myRank == 0; }
  std::string getRankStr() const;
  int getTodayTotalCount() const { return kDailyFights; }
  int getTodayRemainCount() const;
  bool isInCD() const { return m_cdTime > 0; }

  static constexpr int kDailyFights = 10;

 private:
  engine::Array* m_enemies;
  engine::Array* m_ranks;
  int m_myRank = 0;
  int m_playCount = 0;
  int m_buyCount = 0;
  int m_highestRank = 0;
  double m_cdTime = 0;
  LadderEnemy* m_curEnemy = nullptr;
  LadderCardGroupData* m_ladderCardGroup;
  LadderBattleData* m_ladderBattleData;
};
