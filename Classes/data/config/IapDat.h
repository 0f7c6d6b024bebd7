// IapDat: an in-app purchase offer; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// One offer: seven integers and two texts, filled by IapConfig in column order. Each text has two
// setters, a virtual one for ordinary strings and an overload for cells coming from the table
// parser. A row built with a memory resource keeps its texts there, so that resource must outlive
// the row.
class IapDat final : public DataBase {
 public:
  IapDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit IapDat(std::pmr::memory_resource* memory) : m_IapName(memory), m_IapDesc(memory) {}
  ~IapDat() override;

  virtual int getIapId() const { return m_IapId; }
  virtual void setIapId(int value) { m_IapId = value; }
  // Builds a new string on every call, so the result stays valid after the text changes or the row
  // is gone; a caller that needs it repeatedly should hold on to one copy.
  virtual std::string getIapName() const { return std::string(m_IapName); }
  virtual void setIapName(std::string_view value) { m_IapName = value; }
  void setIapName(TableText::Parsed value) { m_IapName = value; }
  virtual std::string getIapDesc() const { return std::string(m_IapDesc); }
  virtual void setIapDesc(std::string_view value) { m_IapDesc = value; }
  void setIapDesc(TableText::Parsed value) { m_IapDesc = value; }
  virtual int getIapType() const { return m_IapType; }
  virtual void setIapType(int value) { m_IapType = value; }
  virtual int getIsRecommand() const { return m_IsRecommand; }
  virtual void setIsRecommand(int value) { m_IsRecommand = value; }
  virtual int getPrice() const { return m_Price; }
  virtual void setPrice(int value) { m_Price = value; }
  virtual int getGem() const { return m_Gem; }
  virtual void setGem(int value) { m_Gem = value; }
  virtual int getExtraGem() const { return m_ExtraGem; }
  virtual void setExtraGem(int value) { m_ExtraGem = value; }
  virtual int getPerDayGem() const { return m_PerDayGem; }
  virtual void setPerDayGem(int value) { m_PerDayGem = value; }

 private:
  int m_IapId = 0;
  TableText m_IapName;
  TableText m_IapDesc;
  int m_IapType = 0;
  int m_IsRecommand = 0;
  int m_Price = 0;
  int m_Gem = 0;
  int m_ExtraGem = 0;
  int m_PerDayGem = 0;
};
