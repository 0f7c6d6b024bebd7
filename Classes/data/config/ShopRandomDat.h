// ShopRandomDat: goods a shop slot can offer; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// Stores one goods row as seven integers that start at 0 and are kept without a range check. The
// price type and the price are separate fields here, although the parser takes both from a single
// list column.
class ShopRandomDat final : public DataBase {
 public:
  ~ShopRandomDat() override;

  virtual int getRandomId() const { return m_RandomId; }
  // The config files a row under the id it has at load time, so a later change here does not move
  // it in the index.
  virtual void setRandomId(int value) { m_RandomId = value; }
  virtual int getItemId() const { return m_ItemId; }
  virtual void setItemId(int value) { m_ItemId = value; }
  virtual int getItemCount() const { return m_ItemCount; }
  virtual void setItemCount(int value) { m_ItemCount = value; }
  virtual int getBuyCountLimit() const { return m_BuyCountLimit; }
  virtual void setBuyCountLimit(int value) { m_BuyCountLimit = value; }
  virtual int getPriceType() const { return m_PriceType; }
  virtual void setPriceType(int value) { m_PriceType = value; }
  virtual int getPrice() const { return m_Price; }
  virtual void setPrice(int value) { m_Price = value; }
  virtual int getPriceDelta() const { return m_PriceDelta; }
  virtual void setPriceDelta(int value) { m_PriceDelta = value; }

 private:
  int m_RandomId = 0;
  int m_ItemId = 0;
  int m_ItemCount = 0;
  int m_BuyCountLimit = 0;
  int m_PriceType = 0;
  int m_Price = 0;
  int m_PriceDelta = 0;
};
