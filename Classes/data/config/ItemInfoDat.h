// ItemInfoDat: an item of the catalogue, fragments included; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// One catalogue item: ids, prices and texts from a table row, plus tests for the kind of fragment
// it is. ItemInfoConfig fills it in column order and may later overwrite the name, detail and
// usage texts with localized ones. Texts and the loot map live in the memory resource given at
// construction, which must outlive the row; getters hand out copies, so their results do not
// depend on it.
class ItemInfoDat final : public DataBase {
 public:
  // Without a memory resource the loot map uses the default one of std::pmr.
  ItemInfoDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit ItemInfoDat(std::pmr::memory_resource* memory) : m_ItemName(memory), m_ItemDetail(memory), m_Picture(memory), m_LootMap(memory), m_UsageDesc(memory) {}
  ~ItemInfoDat() override;

  virtual int getItemId() const { return m_ItemId; }
  virtual void setItemId(int value) { m_ItemId = value; }
  virtual std::string getItemName() const { return std::string(m_ItemName); }
  virtual void setItemName(std::string_view value) { m_ItemName = value; }
  void setItemName(TableText::Parsed value) { m_ItemName = value; }
  virtual std::string getItemDetail() const { return std::string(m_ItemDetail); }
  virtual void setItemDetail(std::string_view value) { m_ItemDetail = value; }
  void setItemDetail(TableText::Parsed value) { m_ItemDetail = value; }
  // Serves as both a switch and a sort key: 0 keeps the item out of the sorted item list, other
  // values order that list ascending, with ties by item id.
  virtual int getNode() const { return m_Node; }
  virtual void setNode(int value) { m_Node = value; }
  virtual int getQuality() const { return m_Quality; }
  virtual void setQuality(int value) { m_Quality = value; }
  virtual std::string getPicture() const { return std::string(m_Picture); }
  virtual void setPicture(std::string_view value) { m_Picture = value; }
  // Takes the path in pieces, as the table parser supplies folder, name and extension; the virtual
  // overload expects the finished path.
  void setPicture(const TableText::Joined& parts) { m_Picture = parts; }
  // The id of the item this one combines into, which getNeedItemToCombine() searches for; it is
  // not this item's own id.
  virtual int getSynthesisId() const { return m_SynthesisId; }
  virtual void setSynthesisId(int value) { m_SynthesisId = value; }
  virtual int getSynthesisNum() const { return m_SynthesisNum; }
  virtual void setSynthesisNum(int value) { m_SynthesisNum = value; }
  virtual int getSynthesisConsume() const { return m_SynthesisConsume; }
  virtual void setSynthesisConsume(int value) { m_SynthesisConsume = value; }
  virtual int getReplacePrice() const { return m_ReplacePrice; }
  virtual void setReplacePrice(int value) { m_ReplacePrice = value; }
  virtual int getSellPrice() const { return m_SellPrice; }
  virtual void setSellPrice(int value) { m_SellPrice = value; }
  // Copies the whole list on each call, so fetch it once before a loop; changing the result does
  // not affect the item.
  virtual std::vector<int> getLootMap() const { return std::vector<int>(m_LootMap.begin(), m_LootMap.end()); }
  // Replaces the old list and copies the values, so the argument need not outlive the call.
  virtual void setLootMap(const std::vector<int>& value) { m_LootMap.assign(value.begin(), value.end()); }
  virtual std::string getUsageDesc() const { return std::string(m_UsageDesc); }
  virtual void setUsageDesc(std::string_view value) { m_UsageDesc = value; }
  void setUsageDesc(TableText::Parsed value) { m_UsageDesc = value; }
  virtual int getItemType() const { return m_ItemType; }
  virtual void setItemType(int value) { m_ItemType = value; }

  // Ids 9000 to 9999 are placeholders, never real goods.
  bool isDummy() const;
  // The two kinds exclude each other, as each needs its own item type, and both are false for
  // placeholder ids.
  bool isCardFrag() const;
  bool isItemFrag() const;
  // The counterpart for placeholders: for an item of either fragment type, exactly one of isFrag()
  // and isDummyFrag() is true.
  bool isDummyFrag() const;
  bool isFrag() const;

 private:
  int m_ItemId = 0;
  TableText m_ItemName;
  TableText m_ItemDetail;
  int m_Node = 0;
  int m_Quality = 0;
  TableText m_Picture;
  int m_SynthesisId = 0;
  int m_SynthesisNum = 0;
  int m_SynthesisConsume = 0;
  int m_ReplacePrice = 0;
  int m_SellPrice = 0;
  std::pmr::vector<int> m_LootMap;
  TableText m_UsageDesc;
  int m_ItemType = 0;
};
