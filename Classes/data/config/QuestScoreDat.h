// QuestScoreDat: a quest-score reward step; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// Not keyed by score: QuestScoreConfig finds a step by its place in the file, so two steps may
// share a score.
class QuestScoreDat final : public DataBase {
 public:
  ~QuestScoreDat() override;

  virtual int getScore() const { return m_Score; }
  virtual void setScore(int value) { m_Score = value; }
  virtual int getRewardId() const { return m_RewardId; }
  virtual void setRewardId(int value) { m_RewardId = value; }
  virtual int getRewardCount() const { return m_RewardCount; }
  virtual void setRewardCount(int value) { m_RewardCount = value; }

 private:
  int m_Score = 0;
  // Read with m_RewardCount: the reward, and how many of it.
  int m_RewardId = 0;
  int m_RewardCount = 0;
};
