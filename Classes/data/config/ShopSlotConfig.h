// ShopSlotConfig: the shop slots by group, then slot.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/ShopSlotDat.h"

class ShopSlotConfig : public DataBaseReader {
 public:
  ShopSlotConfig();
  ~ShopSlotConfig() override;

  void reset() override;
  void initWithString(const std::string& text) override;
  void loadDBFromLocal() override;

  ShopSlotDat* getInfo(int groupId, int slotId);
  // Creates the group's empty entry when it has no slots.
  const RowIndex<ShopSlotDat*>& getInfo(int groupId);

 private:
  std::map<int, RowIndex<ShopSlotDat*>> m_index;
};

ShopSlotConfig* GetShopSlotConfig();
