#include "data/config/ItemInfoConfig.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

ItemInfoConfig::ItemInfoConfig() = default;

ItemInfoConfig::~ItemInfoConfig() { ItemInfoConfig::reset(); }

void ItemInfoConfig::reset() {
  m_index.clear();
  m_sortedItems.clear();
  m_sortedItemFrags.clear();
  m_sortedCardFrags.clear();
  DataBaseReader::reset();
}

void ItemInfoConfig::initWithString(std::string_view text) {
  std::string picture;  // reused for every row
  TableParser::forEachRow(text, 14, "item.dat", [this, &picture](const TableRow& r) {
    auto* dat = newRow<ItemInfoDat>();
    dat->setItemId(r.intAt(0));
    dat->setItemName(r.column(1));
    dat->setItemDetail(r.column(2));
    dat->setNode(r.intAt(3));
    dat->setQuality(r.intAt(4));
    dat->setPicture(picture.assign("item/").append(r.column(5)).append(".png"));
    dat->setSynthesisId(r.intAt(6));
    dat->setSynthesisNum(r.intAt(7));
    dat->setSynthesisConsume(r.intAt(8));
    dat->setReplacePrice(r.intAt(9));
    dat->setSellPrice(r.intAt(10));
    dat->setLootMap(r.intsAt(11));
    dat->setUsageDesc(r.column(12));
    dat->setItemType(r.intAt(13));
    addRow(dat);
  });
}

void ItemInfoConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<ItemInfoDat*>(base);
    m_index.emplace(dat->getItemId(), dat);
  }
  for (auto& entry : m_index) {
    ItemInfoDat* dat = entry.second;
    if (dat->getNode() != 0) {
      m_sortedItems.push_back(dat);
    } else if (dat->isItemFrag()) {
      m_sortedItemFrags.push_back(dat);
    } else if (dat->isCardFrag()) {
      m_sortedCardFrags.push_back(dat);
    }
  }
  // The fragment lists are already in item-id order, as the index is.
  std::stable_sort(m_sortedItems.begin(), m_sortedItems.end(),
                   [](const ItemInfoDat* a, const ItemInfoDat* b) { return a->getNode() < b->getNode(); });
}

void ItemInfoConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
    entry.second->setItemName(localizedText("ItemName_%d", entry.first));
    entry.second->setItemDetail(localizedText("ItemIntro_%d", entry.first));
    entry.second->setUsageDesc(localizedText("ItemUse_%d", entry.first));
  }
}

ItemInfoDat* ItemInfoConfig::getDatByID(int itemId) {
  auto it = m_index.find(itemId);
  return it == m_index.end() ? nullptr : it->second;
}

ItemInfoDat* ItemInfoConfig::getNeedItemToCombine(int itemId) {
  for (auto& entry : m_index) {
    if (entry.second->getSynthesisId() == itemId) return entry.second;
  }
  return nullptr;
}

ItemInfoConfig* GetItemInfoConfig() { return static_cast<ItemInfoConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeItemInfo)); }
