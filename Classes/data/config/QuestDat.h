// QuestDat: a quest: when it is offered, what it counts and what it rewards; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// Plain fields filled by QuestConfig, plus a few helpers that read them. How the check parameters
// are understood depends on the check type, and getProgressMax is where that choice is made.
class QuestDat final : public DataBase {
 public:
  // Without a memory resource the texts and the list use their default storage.
  QuestDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit QuestDat(std::pmr::memory_resource* memory) : m_QuestName(memory), m_QuestDesc(memory), m_CheckParam1(memory) {}
  ~QuestDat() override;

  virtual int getQuestId() const { return m_QuestId; }
  // QuestConfig indexes by this id, so changing it after loading leaves the row under its old key.
  virtual void setQuestId(int value) { m_QuestId = value; }
  virtual std::string getQuestName() const { return std::string(m_QuestName); }
  // Also used by updateLocalizedStrings, which replaces the text read from the table.
  virtual void setQuestName(std::string_view value) { m_QuestName = value; }
  // Not virtual, and chosen by argument type: parse passes its column text this way, while
  // ordinary strings take the overload above.
  void setQuestName(TableText::Parsed value) { m_QuestName = value; }
  virtual std::string getQuestDesc() const { return std::string(m_QuestDesc); }
  virtual void setQuestDesc(std::string_view value) { m_QuestDesc = value; }
  void setQuestDesc(TableText::Parsed value) { m_QuestDesc = value; }
  virtual int getLevel() const { return m_Level; }
  virtual void setLevel(int value) { m_Level = value; }
  virtual int getLevelMax() const { return m_LevelMax; }
  virtual void setLevelMax(int value) { m_LevelMax = value; }
  virtual int getPrevId() const { return m_PrevId; }
  virtual void setPrevId(int value) { m_PrevId = value; }
  virtual int getType() const { return m_Type; }
  virtual void setType(int value) { m_Type = value; }
  virtual int getCheckType() const { return m_CheckType; }
  // Set this together with the check parameters, since the same parameters give another goal under
  // another type.
  virtual void setCheckType(int value) { m_CheckType = value; }
  virtual int getCheckParam2() const { return m_CheckParam2; }
  virtual void setCheckParam2(int value) { m_CheckParam2 = value; }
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
  virtual bool getIsShowInTown() const { return m_IsShowInTown; }
  virtual void setIsShowInTown(bool value) { m_IsShowInTown = value; }

  // Returns a copy on the ordinary heap, so it outlives the row; callers needing just the first
  // value avoid that cost with getSingleCheckParam1.
  std::vector<int> getCheckParam1() const { return std::vector<int>(m_CheckParam1.begin(), m_CheckParam1.end()); }
  // Copies the numbers into the row's own storage, so the caller's vector may go away. In a
  // RowArena, storage outgrown by a longer list is reclaimed only when the arena is rewound.
  void setCheckParam1(const std::vector<int>& values) { m_CheckParam1.assign(values.begin(), values.end()); }
  // 0 stands for an empty list, so it cannot be told from a list that starts with 0.
  int getSingleCheckParam1() const { return m_CheckParam1.empty() ? 0 : m_CheckParam1.front(); }
  // i counts from 0 while the field names count from 1: index 0 is m_RewardId1.
  int getRewardIdByIndex(int i) const;
  int getRewardNumByIndex(int i) const;
  // The count the quest must reach.
  int getProgressMax() const;

 private:
  int m_QuestId = 0;
  TableText m_QuestName;
  TableText m_QuestDesc;
  int m_Level = 0;
  int m_LevelMax = 0;
  int m_PrevId = 0;
  int m_Type = 0;
  int m_CheckType = 0;
  // Used as the goal itself for check type 41.
  int m_CheckParam2 = 0;
  int m_RewardId1 = 0;
  int m_RewardNum1 = 0;
  int m_RewardId2 = 0;
  int m_RewardNum2 = 0;
  int m_RewardId3 = 0;
  int m_RewardNum3 = 0;
  bool m_IsShowInTown = false;
  // Keeps the memory resource it was built with for its whole life, so assigning new values never
  // moves it to another one.
  std::pmr::vector<int> m_CheckParam1;
};
