// InfiRewardDat: one rank bracket of the tower ranking reward; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// Four integers for one bracket: two rank bounds, each from a column of its own, and a reward id
// and count that InfiRewardConfig takes from a single list cell. The setters do not check that the
// bounds are in order.
class InfiRewardDat final : public DataBase {
 public:
  ~InfiRewardDat() override;

  virtual int getUpBound() const { return m_UpBound; }
  virtual void setUpBound(int value) { m_UpBound = value; }
  virtual int getBottomBound() const { return m_BottomBound; }
  virtual void setBottomBound(int value) { m_BottomBound = value; }
  virtual int getRewardId() const { return m_RewardId; }
  virtual void setRewardId(int value) { m_RewardId = value; }
  virtual int getRewardNum() const { return m_RewardNum; }
  virtual void setRewardNum(int value) { m_RewardNum = value; }

 private:
  int m_UpBound = 0;
  int m_BottomBound = 0;
  int m_RewardId = 0;
  int m_RewardNum = 0;
};
