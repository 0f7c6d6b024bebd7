// SignInDat: one reward of a month's sign-in sequence; one row of its table.
#pragma once
#include "data/config/DataBase.h"

class SignInDat final : public DataBase {
 public:
  ~SignInDat() override;

  virtual int getMonth() const { return m_Month; }
  virtual void setMonth(int value) { m_Month = value; }
  virtual int getIndex() const { return m_Index; }
  virtual void setIndex(int value) { m_Index = value; }
  virtual int getObjId() const { return m_ObjId; }
  virtual void setObjId(int value) { m_ObjId = value; }
  virtual int getCount() const { return m_Count; }
  virtual void setCount(int value) { m_Count = value; }
  virtual int getDoubleVip() const { return m_DoubleVip; }
  virtual void setDoubleVip(int value) { m_DoubleVip = value; }

  bool isVipAvailable(int vipLv) const { return m_DoubleVip >= 1 && vipLv >= m_DoubleVip; }
  // Doubled from the VIP level on; saturates rather than overflow on an absurd count.
  int getRealNum(int vipLv) const;

 private:
  int m_Month = 0;
  int m_Index = 0;
  int m_ObjId = 0;
  int m_Count = 0;
  int m_DoubleVip = 0;
};
