// StoryDat: a scripted enemy appearance of a story battle; one row of its table.
#pragma once
#include "data/config/DataBase.h"

class StoryDat final : public DataBase {
 public:
  ~StoryDat() override;

  virtual int getStoryMapId() const { return m_StoryMapId; }
  // StoryConfig reads this id when loadDBFromLocal builds its index; a later change leaves the row
  // in the list of its old map.
  virtual void setStoryMapId(int value) { m_StoryMapId = value; }
  virtual int getRow() const { return m_Row; }
  virtual void setRow(int value) { m_Row = value; }
  virtual int getColumn() const { return m_Column; }
  virtual void setColumn(int value) { m_Column = value; }
  virtual int getMonsterId() const { return m_MonsterId; }
  virtual void setMonsterId(int value) { m_MonsterId = value; }
  virtual int getAppearTurn() const { return m_AppearTurn; }
  virtual void setAppearTurn(int value) { m_AppearTurn = value; }
  virtual int getCanUseSuperSkill() const { return m_CanUseSuperSkill; }
  virtual void setCanUseSuperSkill(int value) { m_CanUseSuperSkill = value; }
  virtual int getUseSuperSkillTurn() const { return m_UseSuperSkillTurn; }
  virtual void setUseSuperSkillTurn(int value) { m_UseSuperSkillTurn = value; }

  // Just 1 counts as yes: 0, which is the default and what an empty column reads as, gives false,
  // and so do 2 and -1.
  bool canUseSuperSkill() const { return m_CanUseSuperSkill == 1; }

 private:
  int m_StoryMapId = 0;
  int m_Row = 0;
  int m_Column = 0;
  int m_MonsterId = 0;
  int m_AppearTurn = 0;
  // Kept as the number read, so getCanUseSuperSkill can return values other than 0 and 1.
  int m_CanUseSuperSkill = 0;
  int m_UseSuperSkillTurn = 0;
};
