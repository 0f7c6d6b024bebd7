// InfinityLevelDat: one floor of the endless tower; one row of its table.
#pragma once
#include <memory_resource>
#include <vector>

#include "data/config/DataBase.h"

class InfinityLevelDat final : public DataBase {
 public:
  InfinityLevelDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit InfinityLevelDat(std::pmr::memory_resource* memory) : m_levelIds(memory) {}
  ~InfinityLevelDat() override;

  virtual int getLayerId() const { return m_LayerId; }
  virtual void setLayerId(int value) { m_LayerId = value; }
  virtual int getRewardId() const { return m_RewardId; }
  virtual void setRewardId(int value) { m_RewardId = value; }
  virtual int getRewardNum() const { return m_RewardNum; }
  virtual void setRewardNum(int value) { m_RewardNum = value; }
  virtual int getQuestId() const { return m_QuestId; }
  virtual void setQuestId(int value) { m_QuestId = value; }

  std::vector<int> getLevelIds() const { return std::vector<int>(m_levelIds.begin(), m_levelIds.end()); }
  void addLevel(int mapId) { m_levelIds.push_back(mapId); }

 private:
  int m_LayerId = 0;
  int m_RewardId = 0;
  int m_RewardNum = 0;
  int m_QuestId = 0;
  std::pmr::vector<int> m_levelIds;
};
