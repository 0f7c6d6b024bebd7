// LadderBattleData: the outcome of the last ladder fight: the ranks before
// and after, whether the player won, and the opponent as the reply named it.
// Dirty until the result screen has shown it.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class LadderBattleData : public engine::Ref {
 public:
  ~LadderBattleData() override;

  virtual int getNewRank() const { return m_newRank; }
  virtual void setNewRank(int v) { m_newRank = v; }
  virtual int getNewHighestRank() const { return m_newHighestRank; }
  virtual void setNewHighestRank(int v) { m_newHighestRank = v; }
  virtual int getOldRank() const { return m_oldRank; }
  virtual void setOldRank(int v) { m_oldRank = v; }
  virtual int getOldHighestRank() const { return m_oldHighestRank; }
  virtual void setOldHighestRank(int v) { m_oldHighestRank = v; }
  virtual bool getIsWin() const { return m_isWin; }
  virtual void setIsWin(bool v) { m_isWin = v; }
  virtual bool getIsDirty() const { return m_isDirty; }
  virtual void setIsDirty(bool v) { m_isDirty = v; }
  virtual engine::Dictionary* getEnemyInfo() const { return m_enemyInfo; }
  virtual void setEnemyInfo(engine::Dictionary* info);

  void reset();

 private:
  int m_newRank = 0;
  int m_newHighestRank = 0;
  int m_oldRank = 0;
  int m_oldHighestRank = 0;
  bool m_isWin = false;
  bool m_isDirty = false;
  engine::Dictionary* m_enemyInfo = nullptr;
};
