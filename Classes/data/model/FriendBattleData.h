// FriendBattleData: the outcome of the last close-friend challenge: whom the
// player fought, the defender's cards and formation for the replay, and
// whether the player won. Dirty until the result screen has shown it.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class FriendBattleData : public engine::Ref {
 public:
  static FriendBattleData* create();
  ~FriendBattleData() override;

  virtual int getEnemyUserId() const { return m_enemyUserId; }
  virtual void setEnemyUserId(int v) { m_enemyUserId = v; }
  // "defendCards" and "defendGroup" of the challenge reply; null until one came.
  virtual engine::Dictionary* getEnemyInfo() const { return m_enemyInfo; }
  virtual void setEnemyInfo(engine::Dictionary* info);
  virtual bool getIsDirty() const { return m_isDirty; }
  virtual void setIsDirty(bool v) { m_isDirty = v; }
  virtual bool getIsWin() const { return m_isWin; }
  virtual void setIsWin(bool v) { m_isWin = v; }
  // The challenged friend's produced money when the challenge was made: the
  // reward a win shows (the friend's own figure changes with the plunder).
  virtual int getRewardMoney() const { return m_rewardMoney; }
  virtual void setRewardMoney(int v) { m_rewardMoney = v; }

  // The challenge reply; a reply without its "battle" or "request" part
  // counts as a loss against user 0. Null changes nothing.
  void parseBattle(const engine::Dictionary* data);
  void reset();

 private:
  int m_enemyUserId = 0;
  engine::Dictionary* m_enemyInfo = nullptr;
  bool m_isDirty = false;
  bool m_isWin = false;
  int m_rewardMoney = 0;
};
