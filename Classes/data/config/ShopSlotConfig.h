// ShopSlotConfig: the shop slots by group, then slot.
#pragma once
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/ShopSlotDat.h"

class ShopSlotConfig : public DataBaseReader {
 public:
  ShopSlotConfig();
  ~ShopSlotConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  ShopSlotDat* getInfo(int groupId, int slotId);
  // An empty index when the group has no slots.
  const RowIndex<ShopSlotDat*>& getInfo(int groupId);

 private:
  void parse(std::string_view text) override;

  RowIndex<RowIndex<ShopSlotDat*>> m_index;
};

ShopSlotConfig* GetShopSlotConfig();
