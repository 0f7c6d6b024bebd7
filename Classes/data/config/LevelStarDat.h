// LevelStarDat: one star target of a level; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// Carries one star target with its reward id and count, all plain integers starting at 0. The
// setters are independent: changing the level does not recompute the id.
class LevelStarDat final : public DataBase {
 public:
  ~LevelStarDat() override;

  virtual int getid() const { return m_id; }
  virtual void setid(int value) { m_id = value; }
  virtual int getLevel() const { return m_Level; }
  virtual void setLevel(int value) { m_Level = value; }
  virtual int getTargetStar() const { return m_TargetStar; }
  virtual void setTargetStar(int value) { m_TargetStar = value; }
  virtual int getRewardID() const { return m_RewardID; }
  virtual void setRewardID(int value) { m_RewardID = value; }
  virtual int getRewardCount() const { return m_RewardCount; }
  virtual void setRewardCount(int value) { m_RewardCount = value; }

 private:
  // Not a column of the file: the parser sets it to 10 * level + step, so level 12, step 2 has
  // 122.
  int m_id = 0;
  int m_Level = 0;
  int m_TargetStar = 0;
  int m_RewardID = 0;
  int m_RewardCount = 0;
};
