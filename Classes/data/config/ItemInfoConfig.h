// ItemInfoConfig: the item catalogue, keyed by item id, with its three sorted lists.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/ItemInfoDat.h"

class ItemInfoConfig : public DataBaseReader {
 public:
  ItemInfoConfig();
  ~ItemInfoConfig() override;

  void reset() override;
  void loadDBFromLocal() override;
  void updateLocalizedStrings() override;

  ItemInfoDat* getDatByID(int itemId);
  // The piece that combines into itemId (first in item-id order).
  ItemInfoDat* getNeedItemToCombine(int itemId);
  // Listed items by Node; item and card fragments by item id.
  const std::vector<ItemInfoDat*>& getSortedItems() const { return m_sortedItems; }
  const std::vector<ItemInfoDat*>& getSortedItemFrags() const { return m_sortedItemFrags; }
  const std::vector<ItemInfoDat*>& getSortedCardFrags() const { return m_sortedCardFrags; }
  const RowIndex<ItemInfoDat*>& getDats() const { return m_index; }

 private:
  void parse(std::string_view text) override;

  RowIndex<ItemInfoDat*> m_index;
  std::vector<ItemInfoDat*> m_sortedItems;
  std::vector<ItemInfoDat*> m_sortedItemFrags;
  std::vector<ItemInfoDat*> m_sortedCardFrags;
};

ItemInfoConfig* GetItemInfoConfig();
