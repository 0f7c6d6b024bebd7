// EvoDat: an evolution recipe; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// One recipe as nine integers: id, type, three numbered item and count pairs, and a cost.
// EvoConfig fills them in column order, so the cells 7, 1, 501, 3, 502, 2, 0, 0, 900 mean recipe 7
// of type 1 taking 3 of item 501 and 2 of item 502 at cost 900. The pairs are separate fields, not
// a list, so a caller has to check all three itself.
class EvoDat final : public DataBase {
 public:
  ~EvoDat() override;

  virtual int getEvoId() const { return m_EvoId; }
  virtual void setEvoId(int value) { m_EvoId = value; }
  virtual int getEvoType() const { return m_EvoType; }
  virtual void setEvoType(int value) { m_EvoType = value; }
  virtual int getEvoItem1() const { return m_EvoItem1; }
  virtual void setEvoItem1(int value) { m_EvoItem1 = value; }
  virtual int getEvoItemNum1() const { return m_EvoItemNum1; }
  virtual void setEvoItemNum1(int value) { m_EvoItemNum1 = value; }
  virtual int getEvoItem2() const { return m_EvoItem2; }
  virtual void setEvoItem2(int value) { m_EvoItem2 = value; }
  virtual int getEvoItemNum2() const { return m_EvoItemNum2; }
  virtual void setEvoItemNum2(int value) { m_EvoItemNum2 = value; }
  virtual int getEvoItem3() const { return m_EvoItem3; }
  virtual void setEvoItem3(int value) { m_EvoItem3 = value; }
  virtual int getEvoItemNum3() const { return m_EvoItemNum3; }
  virtual void setEvoItemNum3(int value) { m_EvoItemNum3 = value; }
  virtual int getEvoCost() const { return m_EvoCost; }
  virtual void setEvoCost(int value) { m_EvoCost = value; }

 private:
  int m_EvoId = 0;
  int m_EvoType = 0;
  int m_EvoItem1 = 0;
  int m_EvoItemNum1 = 0;
  int m_EvoItem2 = 0;
  int m_EvoItemNum2 = 0;
  int m_EvoItem3 = 0;
  int m_EvoItemNum3 = 0;
  int m_EvoCost = 0;
};
