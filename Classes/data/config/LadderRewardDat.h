// LadderRewardDat: one rank bracket of the ladder rewards; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// Holds a rank range, two gem figures and a reward text behind getters and setters that check
// nothing. A default-built row starts with zeros, while the constructor taking a memory resource
// passes it to the text, so that resource must stay alive as long as the row.
class LadderRewardDat final : public DataBase {
 public:
  LadderRewardDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit LadderRewardDat(std::pmr::memory_resource* memory) : m_RewardStr(memory) {}
  ~LadderRewardDat() override;

  virtual int getRankLB() const { return m_RankLB; }
  virtual void setRankLB(int value) { m_RankLB = value; }
  virtual int getRankUB() const { return m_RankUB; }
  virtual void setRankUB(int value) { m_RankUB = value; }
  virtual double getHighestRankBaseGem() const { return m_HighestRankBaseGem; }
  virtual void setHighestRankBaseGem(double value) { m_HighestRankBaseGem = value; }
  virtual double getHighestRankIncrGem() const { return m_HighestRankIncrGem; }
  virtual void setHighestRankIncrGem(double value) { m_HighestRankIncrGem = value; }
  // Builds a new string on each call, so the caller's copy stays valid after the row changes or is
  // destroyed.
  virtual std::string getRewardStr() const { return std::string(m_RewardStr); }
  virtual void setRewardStr(std::string_view value) { m_RewardStr = value; }
  void setRewardStr(TableText::Parsed value) { m_RewardStr = value; }

 private:
  int m_RankLB = 0;
  int m_RankUB = 0;
  double m_HighestRankBaseGem = 0.0;
  double m_HighestRankIncrGem = 0.0;
  TableText m_RewardStr;
};
