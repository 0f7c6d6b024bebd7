// MapStarDat: the coins one star count earns; one row of its table.
#pragma once
#include "data/config/DataBase.h"

class MapStarDat final : public DataBase {
 public:
  ~MapStarDat() override;

  virtual int getStarNum() const { return m_StarNum; }
  virtual void setStarNum(int value) { m_StarNum = value; }
  virtual int getCoin() const { return m_Coin; }
  virtual void setCoin(int value) { m_Coin = value; }

 private:
  int m_StarNum = 0;
  int m_Coin = 0;
};
