// EnemyInfoDat: a campaign monster: the card it fights as and its levels; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// Seven integers with a getter and a setter each, 0 until EnemyInfoConfig fills them in column
// order. The cells 101, 20, 5, 1, 2, 3, 7 give monster 101, card 20 at level 5, special skill
// level 1, passive skill level 2, times 3 and drop id 7. Changing the monster id after loading
// does not refile the row in the index.
class EnemyInfoDat final : public DataBase {
 public:
  ~EnemyInfoDat() override;

  virtual int getMonsterId() const { return m_MonsterId; }
  virtual void setMonsterId(int value) { m_MonsterId = value; }
  virtual int getCardId() const { return m_CardId; }
  virtual void setCardId(int value) { m_CardId = value; }
  virtual int getCardLv() const { return m_CardLv; }
  virtual void setCardLv(int value) { m_CardLv = value; }
  virtual int getSpecialSkillLv() const { return m_SpecialSkillLv; }
  virtual void setSpecialSkillLv(int value) { m_SpecialSkillLv = value; }
  virtual int getPassiveSkillLv() const { return m_PassiveSkillLv; }
  virtual void setPassiveSkillLv(int value) { m_PassiveSkillLv = value; }
  virtual int getTimes() const { return m_Times; }
  virtual void setTimes(int value) { m_Times = value; }
  virtual int getDropId() const { return m_DropId; }
  virtual void setDropId(int value) { m_DropId = value; }

 private:
  int m_MonsterId = 0;
  int m_CardId = 0;
  int m_CardLv = 0;
  int m_SpecialSkillLv = 0;
  int m_PassiveSkillLv = 0;
  int m_Times = 0;
  int m_DropId = 0;
};
