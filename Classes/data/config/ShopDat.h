// ShopDat: a shop: its slot group and refresh rules; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// Stores the values of one shop row behind plain getters and setters. Numbers start at 0 and the
// setters keep what they are given without a range check, so readers have to cope with the raw
// values. The five refresh times are texts that can take their memory from a resource passed to
// the constructor; the row does not own that resource, which must outlive it.
class ShopDat final : public DataBase {
 public:
  ShopDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit ShopDat(std::pmr::memory_resource* memory) : m_RefreshTime1(memory), m_RefreshTime2(memory), m_RefreshTime3(memory), m_RefreshTime4(memory), m_RefreshTime5(memory) {}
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
  // Builds a new string on each call, so the caller's copy stays valid when the row is changed or
  // destroyed. The same holds for the other four refresh times.
  virtual std::string getRefreshTime1() const { return std::string(m_RefreshTime1); }
  virtual void setRefreshTime1(std::string_view value) { m_RefreshTime1 = value; }
  virtual std::string getRefreshTime2() const { return std::string(m_RefreshTime2); }
  virtual void setRefreshTime2(std::string_view value) { m_RefreshTime2 = value; }
  virtual std::string getRefreshTime3() const { return std::string(m_RefreshTime3); }
  virtual void setRefreshTime3(std::string_view value) { m_RefreshTime3 = value; }
  virtual std::string getRefreshTime4() const { return std::string(m_RefreshTime4); }
  virtual void setRefreshTime4(std::string_view value) { m_RefreshTime4 = value; }
  virtual std::string getRefreshTime5() const { return std::string(m_RefreshTime5); }
  virtual void setRefreshTime5(std::string_view value) { m_RefreshTime5 = value; }

 private:
  int m_ShopType = 0;
  int m_GroupId = 0;
  int m_RefreshCostType = 0;
  int m_RefreshCost = 0;
  int m_FreeRefreshNum = 0;
  // A further text member also has to be named in the constructor that takes a memory resource;
  // left out there, it would be default-constructed and never see that resource.
  TableText m_RefreshTime1;
  TableText m_RefreshTime2;
  TableText m_RefreshTime3;
  TableText m_RefreshTime4;
  TableText m_RefreshTime5;
};
