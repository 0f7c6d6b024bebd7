// DrawableCardDat: a card shown as obtainable from draws; one row of its table.
#pragma once
#include "data/config/DataBase.h"

class DrawableCardDat final : public DataBase {
 public:
  ~DrawableCardDat() override;

  virtual int getDId() const { return m_DId; }
  virtual void setDId(int value) { m_DId = value; }
  virtual int getCardType() const { return m_CardType; }
  virtual void setCardType(int value) { m_CardType = value; }

 private:
  int m_DId = 0;
  int m_CardType = 0;
};
