// BattleMonsterData: one placed monster of a manual or endless-tower battle:
// its pool id and index, its cell, and the battle uids of the cards it brings.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class BattleMonsterData : public engine::Ref {
 public:
  static BattleMonsterData* create();
  BattleMonsterData();
  ~BattleMonsterData() override;

  virtual int getId() const { return m_id; }
  virtual void setId(int id) { m_id = id; }
  virtual int getIdx() const { return m_idx; }
  virtual void setIdx(int idx) { m_idx = idx; }
  virtual int getRow() const { return m_row; }
  virtual void setRow(int row) { m_row = row; }
  virtual int getColumn() const { return m_column; }
  virtual void setColumn(int column) { m_column = column; }
  // Engine integers; never null.
  virtual engine::Array* getBattleUids() const { return m_battleUids; }
  virtual void setBattleUids(engine::Array* uids);

  // "id", "idx", "row", "col" and "uid" (array); null changes nothing.
  void parse(const engine::Dictionary* data);

 private:
  int m_id = 0;
  int m_idx = 0;
  int m_row = 0;
  int m_column = 0;
  engine::Array* m_battleUids;
};
