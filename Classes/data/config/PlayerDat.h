// PlayerDat: one player level; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// A plain holder of integers with no arena constructor, because it has no text or list to place
// there. The setters check nothing, so values are kept exactly as the table gives them.
class PlayerDat final : public DataBase {
 public:
  ~PlayerDat() override;

  virtual int getLevel() const { return m_Level; }
  // The level is the key PlayerConfig indexes by. Changing it after loadDBFromLocal does not move
  // the row, which would still be found under its old level.
  virtual void setLevel(int value) { m_Level = value; }
  virtual int getNeedExp() const { return m_NeedExp; }
  virtual void setNeedExp(int value) { m_NeedExp = value; }
  virtual int getTotalExp() const { return m_TotalExp; }
  virtual void setTotalExp(int value) { m_TotalExp = value; }
  virtual int getLeadership() const { return m_Leadership; }
  virtual void setLeadership(int value) { m_Leadership = value; }
  virtual int getCardMax() const { return m_CardMax; }
  virtual void setCardMax(int value) { m_CardMax = value; }
  virtual int getFriendMax() const { return m_FriendMax; }
  virtual void setFriendMax(int value) { m_FriendMax = value; }
  virtual int getCardArrangeMax() const { return m_CardArrangeMax; }
  virtual void setCardArrangeMax(int value) { m_CardArrangeMax = value; }
  virtual int getLevelUpRecoverStrength() const { return m_LevelUpRecoverStrength; }
  virtual void setLevelUpRecoverStrength(int value) { m_LevelUpRecoverStrength = value; }
  virtual int getCardGroupNum() const { return m_CardGroupNum; }
  virtual void setCardGroupNum(int value) { m_CardGroupNum = value; }

 private:
  // Every field starts at 0, so a row reads as zeros until parse has filled it.
  int m_Level = 0;
  int m_NeedExp = 0;
  int m_TotalExp = 0;
  int m_Leadership = 0;
  int m_CardMax = 0;
  int m_FriendMax = 0;
  int m_CardArrangeMax = 0;
  int m_LevelUpRecoverStrength = 0;
  int m_CardGroupNum = 0;
};
