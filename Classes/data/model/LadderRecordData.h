// LadderRecordData: a ladder fight kept for replay: both players with their
// cards and formations, the ranks it moved, and the result from the player's
// side (0 attacked and won, 1 attacked and lost, 2 defended and the attacker
// won, 3 defended and the attacker lost).
#pragma once
#include "data/model/RecordData.h"

class LadderBattlePlayer;

class LadderRecordData : public RecordData {
 public:
  static LadderRecordData* create();
  LadderRecordData();
  ~LadderRecordData() override;

  // Needs an "info" dictionary; without one nothing changes.
  bool parse(const engine::Dictionary* data) override;

  virtual int getLadderRecordId() const { return m_ladderRecordId; }
  virtual int getNewRank() const { return m_newRank; }
  virtual int getOldRank() const { return m_oldRank; }
  virtual LadderBattlePlayer* getAttacker() const { return m_attacker; }
  virtual LadderBattlePlayer* getDefender() const { return m_defender; }
  virtual int getResult() const { return m_result; }

 private:
  int m_ladderRecordId = 0;
  int m_newRank = 0;
  int m_oldRank = 0;
  LadderBattlePlayer* m_attacker;
  LadderBattlePlayer* m_defender;
  int m_result = 0;
};
