// RateUrlDat: a store where the game can be rated; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

class RateUrlDat final : public DataBase {
 public:
  RateUrlDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit RateUrlDat(std::pmr::memory_resource* memory) : m_StorePackageName(memory), m_StoreName(memory) {}
  ~RateUrlDat() override;

  virtual int getId() const { return m_Id; }
  virtual void setId(int value) { m_Id = value; }
  virtual std::string getStorePackageName() const { return std::string(m_StorePackageName); }
  virtual void setStorePackageName(std::string_view value) { m_StorePackageName = value; }
  void setStorePackageName(TableText::Parsed value) { m_StorePackageName = value; }
  virtual std::string getStoreName() const { return std::string(m_StoreName); }
  virtual void setStoreName(std::string_view value) { m_StoreName = value; }
  void setStoreName(TableText::Parsed value) { m_StoreName = value; }

 private:
  int m_Id = 0;
  TableText m_StorePackageName;
  TableText m_StoreName;
};
