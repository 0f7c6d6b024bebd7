// MonsterRandomDat: one monster of a random pool (the tower's monsters); one row of its table.
#pragma once
#include "data/config/DataBase.h"

// Describes a monster by card type, card level, two skill levels, a factor and a drop id. All are
// integers that start at 0, and the setters accept any value.
class MonsterRandomDat final : public DataBase {
 public:
  ~MonsterRandomDat() override;

  virtual int getId() const { return m_Id; }
  virtual void setId(int value) { m_Id = value; }
  virtual int getCardType() const { return m_CardType; }
  virtual void setCardType(int value) { m_CardType = value; }
  virtual int getCardLv() const { return m_CardLv; }
  virtual void setCardLv(int value) { m_CardLv = value; }
  virtual int getSSkillLv() const { return m_SSkillLv; }
  virtual void setSSkillLv(int value) { m_SSkillLv = value; }
  virtual int getPSkillLv() const { return m_PSkillLv; }
  virtual void setPSkillLv(int value) { m_PSkillLv = value; }
  virtual int getFactor() const { return m_Factor; }
  virtual void setFactor(int value) { m_Factor = value; }
  virtual int getDropId() const { return m_DropId; }
  virtual void setDropId(int value) { m_DropId = value; }

 private:
  // The pool's id, shared by all monsters of that pool, so it does not identify a row.
  // MonsterRandomConfig tells the rows of a pool apart by their position in it.
  int m_Id = 0;
  int m_CardType = 0;
  int m_CardLv = 0;
  int m_SSkillLv = 0;
  int m_PSkillLv = 0;
  int m_Factor = 0;
  int m_DropId = 0;
};
