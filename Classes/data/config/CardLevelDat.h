// CardLevelDat: one step of the card experience curve; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// Rows made by newRow are released with the arena, without a destructor call, so a member that
// owns heap memory would leak; plain ints need no cleanup.
class CardLevelDat final : public DataBase {
 public:
  ~CardLevelDat() override;

  virtual int getLevel() const { return m_Level; }
  virtual void setLevel(int value) { m_Level = value; }
  virtual int getNeedExp() const { return m_NeedExp; }
  virtual void setNeedExp(int value) { m_NeedExp = value; }
  virtual int getTotalExp() const { return m_TotalExp; }
  virtual void setTotalExp(int value) { m_TotalExp = value; }
  virtual int getCost() const { return m_Cost; }
  virtual void setCost(int value) { m_Cost = value; }

 private:
  int m_Level = 0;
  // Read from its own column, as is m_TotalExp; neither is computed from the other.
  int m_NeedExp = 0;
  int m_TotalExp = 0;
  int m_Cost = 0;
};
