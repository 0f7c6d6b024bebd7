// ShopDat: a shop: its slot group and refresh rules; one row of its table.
#pragma once
#include <string>

#include "data/config/DataBase.h"

class ShopDat : public DataBase {
 public:
  ~ShopDat() override;

  virtual int getShopType() const { return m_ShopType; }
  virtual void setShopType(int value) { m_ShopType = value; }
  virtual int getGroupId() const { return m_GroupId; }
  virtual void setGroupId(int value) { m_GroupId = value; }
  virtual int getRefreshCostType() const { return m_RefreshCostType; }
  virtual void setRefreshCostType(int value) { m_RefreshCostType = value; }
  virtual int getRefreshCost() const { return m_RefreshCost; }
  virtual void setRefreshCost(int value) { m_RefreshCost = value; }
  virtual int getFreeRefreshNum() const { return m_FreeRefreshNum; }
  virtual void setFreeRefreshNum(int value) { m_FreeRefreshNum = value; }
  virtual std::string getRefreshTime1() const { return m_RefreshTime1; }
  virtual void setRefreshTime1(const std::string& value) { m_RefreshTime1 = value; }
  virtual std::string getRefreshTime2() const { return m_RefreshTime2; }
  virtual void setRefreshTime2(const std::string& value) { m_RefreshTime2 = value; }
  virtual std::string getRefreshTime3() const { return m_RefreshTime3; }
  virtual void setRefreshTime3(const std::string& value) { m_RefreshTime3 = value; }
  virtual std::string getRefreshTime4() const { return m_RefreshTime4; }
  virtual void setRefreshTime4(const std::string& value) { m_RefreshTime4 = value; }
  virtual std::string getRefreshTime5() const { return m_RefreshTime5; }
  virtual void setRefreshTime5(const std::string& value) { m_RefreshTime5 = value; }

 private:
  int m_ShopType = 0;
  int m_GroupId = 0;
  int m_RefreshCostType = 0;
  int m_RefreshCost = 0;
  int m_FreeRefreshNum = 0;
  std::string m_RefreshTime1;
  std::string m_RefreshTime2;
  std::string m_RefreshTime3;
  std::string m_RefreshTime4;
  std::string m_RefreshTime5;
};
