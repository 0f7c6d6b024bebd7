// ActivityDat: an activity: a group of maps with its own opening rules and factors; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// A plain record: ActivityConfig::parse fills it through the setters, which store values without
// checking ranges or how fields relate. Text getters hand out copies, so a caller's string
// outlives the row and editing it changes nothing here.
class ActivityDat final : public DataBase {
 public:
  // Without a memory resource, the level list allocates from the default pmr resource, and every
  // number starts at 0.
  ActivityDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit ActivityDat(std::pmr::memory_resource* memory) : m_ActivityName(memory), m_ActivityDesc(memory), m_ActivityImg(memory), m_LevelIds(memory), m_StartTime(memory), m_EndTime(memory) {}
  ~ActivityDat() override;

  virtual int getActivityId() const { return m_ActivityId; }
  virtual void setActivityId(int value) { m_ActivityId = value; }
  virtual std::string getActivityName() const { return std::string(m_ActivityName); }
  virtual void setActivityName(std::string_view value) { m_ActivityName = value; }
  // Chosen by overload when the caller passes a Parsed value, as ActivityConfig::parse does; not
  // virtual, unlike the string_view form.
  void setActivityName(TableText::Parsed value) { m_ActivityName = value; }
  virtual std::string getActivityDesc() const { return std::string(m_ActivityDesc); }
  virtual void setActivityDesc(std::string_view value) { m_ActivityDesc = value; }
  void setActivityDesc(TableText::Parsed value) { m_ActivityDesc = value; }
  virtual std::string getActivityImg() const { return std::string(m_ActivityImg); }
  virtual void setActivityImg(std::string_view value) { m_ActivityImg = value; }
  void setActivityImg(TableText::Parsed value) { m_ActivityImg = value; }
  // Builds a new std::vector on each call, since the stored list is a pmr vector of another type.
  // Keep the result in a variable before taking iterators, and avoid calling it again and again
  // inside a loop.
  virtual std::vector<int> getLevelIds() const { return std::vector<int>(m_LevelIds.begin(), m_LevelIds.end()); }
  // Replaces the whole list rather than adding to it; an empty argument leaves no levels.
  virtual void setLevelIds(const std::vector<int>& value) { m_LevelIds.assign(value.begin(), value.end()); }
  virtual int getEntrance() const { return m_Entrance; }
  virtual void setEntrance(int value) { m_Entrance = value; }
  virtual int getOpenLv() const { return m_OpenLv; }
  virtual void setOpenLv(int value) { m_OpenLv = value; }
  virtual int getOpenType() const { return m_OpenType; }
  virtual void setOpenType(int value) { m_OpenType = value; }
  virtual int getSubType() const { return m_SubType; }
  virtual void setSubType(int value) { m_SubType = value; }
  virtual std::string getStartTime() const { return std::string(m_StartTime); }
  virtual void setStartTime(std::string_view value) { m_StartTime = value; }
  void setStartTime(TableText::Parsed value) { m_StartTime = value; }
  virtual std::string getEndTime() const { return std::string(m_EndTime); }
  virtual void setEndTime(std::string_view value) { m_EndTime = value; }
  void setEndTime(TableText::Parsed value) { m_EndTime = value; }
  virtual int getBuyType() const { return m_BuyType; }
  virtual void setBuyType(int value) { m_BuyType = value; }
  virtual int getBuyMaxNum() const { return m_BuyMaxNum; }
  virtual void setBuyMaxNum(int value) { m_BuyMaxNum = value; }
  virtual float getPlayLimitRate() const { return m_PlayLimitRate; }
  virtual void setPlayLimitRate(float value) { m_PlayLimitRate = value; }
  virtual float getCostStrRate() const { return m_CostStrRate; }
  virtual void setCostStrRate(float value) { m_CostStrRate = value; }
  virtual float getExpRate() const { return m_ExpRate; }
  virtual void setExpRate(float value) { m_ExpRate = value; }
  virtual float getMoneyRate() const { return m_MoneyRate; }
  virtual void setMoneyRate(float value) { m_MoneyRate = value; }
  virtual int getDropPriorityLB() const { return m_DropPriorityLB; }
  virtual void setDropPriorityLB(int value) { m_DropPriorityLB = value; }
  virtual int getDropPriorityUB() const { return m_DropPriorityUB; }
  virtual void setDropPriorityUB(int value) { m_DropPriorityUB = value; }
  virtual float getDropRate() const { return m_DropRate; }
  virtual void setDropRate(float value) { m_DropRate = value; }

 private:
  // Key of the row in ActivityConfig. Changing it after indexing would leave the row under its old
  // key.
  int m_ActivityId = 0;
  TableText m_ActivityName;
  TableText m_ActivityDesc;
  TableText m_ActivityImg;
  // Map ids, searched by getDatByMapId() and getActIdByMapId(). Its memory resource must outlive
  // the row.
  std::pmr::vector<int> m_LevelIds;
  int m_Entrance = 0;
  // Reported by getUnlockAct() when a level-up reaches or passes it.
  int m_OpenLv = 0;
  int m_OpenType = 0;
  int m_SubType = 0;
  // Kept as the table's text; no date is parsed here.
  TableText m_StartTime;
  TableText m_EndTime;
  int m_BuyType = 0;
  int m_BuyMaxNum = 0;
  // Fractions are kept, as these columns are read with nextFloat().
  float m_PlayLimitRate = 0.0f;
  float m_CostStrRate = 0.0f;
  float m_ExpRate = 0.0f;
  float m_MoneyRate = 0.0f;
  int m_DropPriorityLB = 0;
  int m_DropPriorityUB = 0;
  float m_DropRate = 0.0f;
};
