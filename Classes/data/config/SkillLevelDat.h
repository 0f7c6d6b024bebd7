// SkillLevelDat: one step of the skill experience curve; one row of its table.
#pragma once
#include "data/config/DataBase.h"

class SkillLevelDat final : public DataBase {
 public:
  ~SkillLevelDat() override;

  virtual int getLevel() const { return m_Level; }
  virtual void setLevel(int value) { m_Level = value; }
  virtual int getNeedExp() const { return m_NeedExp; }
  virtual void setNeedExp(int value) { m_NeedExp = value; }
  virtual int getTotalExp() const { return m_TotalExp; }
  virtual void setTotalExp(int value) { m_TotalExp = value; }

 private:
  int m_Level = 0;
  int m_NeedExp = 0;
  int m_TotalExp = 0;
};
