// DrawCardDat: one kind of card draw and its price; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// Has no constructor taking a memory resource, so newRow default-constructs it in the arena.
// Members have to stay free of heap memory, as arena rows are released without a destructor call.
class DrawCardDat final : public DataBase {
 public:
  ~DrawCardDat() override;

  virtual int getDrawType() const { return m_DrawType; }
  virtual void setDrawType(int value) { m_DrawType = value; }
  virtual int getCostType() const { return m_CostType; }
  virtual void setCostType(int value) { m_CostType = value; }
  virtual int getPrice() const { return m_Price; }
  virtual void setPrice(int value) { m_Price = value; }
  virtual int getLootId() const { return m_LootId; }
  virtual void setLootId(int value) { m_LootId = value; }
  virtual int getLevel() const { return m_Level; }
  virtual void setLevel(int value) { m_Level = value; }

 private:
  int m_DrawType = 0;
  int m_CostType = 0;
  int m_Price = 0;
  // Kept as a bare id; nothing in the row checks that it matches an entry elsewhere.
  int m_LootId = 0;
  int m_Level = 0;
};
