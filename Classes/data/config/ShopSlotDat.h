// ShopSlotDat: one slot of a shop group; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// Stores one slot row as six integers that start at 0 and are kept without a range check. Group id
// and slot id together form the key under which the config files the row when it loads, so
// changing either later leaves the row under its old key.
class ShopSlotDat final : public DataBase {
 public:
  ~ShopSlotDat() override;

  virtual int getGroupId() const { return m_GroupId; }
  virtual void setGroupId(int value) { m_GroupId = value; }
  virtual int getSlotId() const { return m_SlotId; }
  virtual void setSlotId(int value) { m_SlotId = value; }
  virtual int getRandomId() const { return m_RandomId; }
  virtual void setRandomId(int value) { m_RandomId = value; }
  virtual int getCanRefresh() const { return m_CanRefresh; }
  // Kept as the table's integer and not reduced to a bool, so values other than 0 and 1 survive.
  virtual void setCanRefresh(int value) { m_CanRefresh = value; }
  virtual int getCondition() const { return m_Condition; }
  virtual void setCondition(int value) { m_Condition = value; }
  virtual int getParam() const { return m_Param; }
  virtual void setParam(int value) { m_Param = value; }

 private:
  int m_GroupId = 0;
  int m_SlotId = 0;
  int m_RandomId = 0;
  int m_CanRefresh = 0;
  int m_Condition = 0;
  int m_Param = 0;
};
