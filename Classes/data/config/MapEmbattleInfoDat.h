// MapEmbattleInfoDat: one monster placed in a formation; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// Places one monster by row and column within a formation. Several rows share one EmbattleId, so
// that id selects a group, not a single row; all values start at 0 and are stored unchecked.
class MapEmbattleInfoDat final : public DataBase {
 public:
  ~MapEmbattleInfoDat() override;

  virtual int getEmbattleId() const { return m_EmbattleId; }
  virtual void setEmbattleId(int value) { m_EmbattleId = value; }
  virtual int getRow() const { return m_Row; }
  virtual void setRow(int value) { m_Row = value; }
  virtual int getColumn() const { return m_Column; }
  virtual void setColumn(int value) { m_Column = value; }
  virtual int getMonsterId() const { return m_MonsterId; }
  virtual void setMonsterId(int value) { m_MonsterId = value; }

 private:
  int m_EmbattleId = 0;
  int m_Row = 0;
  int m_Column = 0;
  int m_MonsterId = 0;
};
