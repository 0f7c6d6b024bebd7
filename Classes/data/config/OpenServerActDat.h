// OpenServerActDat: an opening-server activity goal and its rewards; one row of its table.
#pragma once
#include <memory_resource>
#include <map>
#include <string>
#include <string_view>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

class OpenServerActDat final : public DataBase {
 public:
  OpenServerActDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit OpenServerActDat(std::pmr::memory_resource* memory) : m_ActName(memory), m_ActDesc(memory) {}
  ~OpenServerActDat() override;

  virtual int getActId() const { return m_ActId; }
  virtual void setActId(int value) { m_ActId = value; }
  virtual std::string getActName() const { return std::string(m_ActName); }
  virtual void setActName(std::string_view value) { m_ActName = value; }
  virtual std::string getActDesc() const { return std::string(m_ActDesc); }
  virtual void setActDesc(std::string_view value) { m_ActDesc = value; }
  virtual int getActType() const { return m_ActType; }
  virtual void setActType(int value) { m_ActType = value; }
  virtual int getParam1() const { return m_Param1; }
  virtual void setParam1(int value) { m_Param1 = value; }
  virtual int getParam2() const { return m_Param2; }
  virtual void setParam2(int value) { m_Param2 = value; }
  virtual int getRewardId1() const { return m_RewardId1; }
  virtual void setRewardId1(int value) { m_RewardId1 = value; }
  virtual int getRewardNum1() const { return m_RewardNum1; }
  virtual void setRewardNum1(int value) { m_RewardNum1 = value; }
  virtual int getRewardId2() const { return m_RewardId2; }
  virtual void setRewardId2(int value) { m_RewardId2 = value; }
  virtual int getRewardNum2() const { return m_RewardNum2; }
  virtual void setRewardNum2(int value) { m_RewardNum2 = value; }
  virtual int getRewardId3() const { return m_RewardId3; }
  virtual void setRewardId3(int value) { m_RewardId3 = value; }
  virtual int getRewardNum3() const { return m_RewardNum3; }
  virtual void setRewardNum3(int value) { m_RewardNum3 = value; }

  // Reward object id to amount, rewards of amount 0 left out.
  std::map<int, int> getRewards() const;
  // The first reward that is a card worth a pop-up, 0 when none.
  int getCardID() const;
  int getProgressMax() const;

 private:
  int m_ActId = 0;
  TableText m_ActName;
  TableText m_ActDesc;
  int m_ActType = 0;
  int m_Param1 = 0;
  int m_Param2 = 0;
  int m_RewardId1 = 0;
  int m_RewardNum1 = 0;
  int m_RewardId2 = 0;
  int m_RewardNum2 = 0;
  int m_RewardId3 = 0;
  int m_RewardNum3 = 0;
};
