// LadderData: the player's standing on the ranked ladder: rank, best rank,
// fights played and bought today, the cool-down before the next fight, and
// the defence card group. The opponents, ranking and last-fight records come
// with the ladder replies.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class LadderCardGroupData;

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

  // The ladder information reply; null changes nothing.
  void parse(const engine::Dictionary* data);
  virtual void reset();
  // The cool-down runs down and stops at 0.
  virtual void updateData(double dt);
  void clearLadderCD() { m_cdTime = 0; }
  void addLadderPlayCount() { ++m_buyCount; }

  LadderCardGroupData* getLadderCardGroup() const { return m_ladderCardGroup; }
  bool isNeedToGetEnemies() const;
  bool isJustInit() const { return m_myRank == 0; }
  std::string getRankStr() const;
  int getTodayTotalCount() const { return kDailyFights; }
  int getTodayRemainCount() const { return kDailyFights + m_buyCount - m_playCount; }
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
  LadderCardGroupData* m_ladderCardGroup;
};
