/*
 * Loads the item catalogue from item.dat and answers lookups by id. loadDBFromLocal() first
 * indexes the rows, then sorts them into three display lists, and updateLocalizedStrings() can
 * later replace the texts in place. The index and the lists share the same borrowed row pointers,
 * so reset() clears all four before the base resets.
 */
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

void ItemInfoConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 14, "item.dat", [this](TableCursor& c) {
    auto* dat = newRow<ItemInfoDat>();
    dat->setItemId(c.nextInt());
    dat->setItemName(parsed(c.nextText()));
    dat->setItemDetail(parsed(c.nextText()));
    dat->setNode(c.nextInt());
    dat->setQuality(c.nextInt());
    // The cell holds only the bare picture name: sword becomes item/sword.png.
    dat->setPicture(TableText::Joined{"item/", c.nextText(), ".png"});
    dat->setSynthesisId(c.nextInt());
    dat->setSynthesisNum(c.nextInt());
    dat->setSynthesisConsume(c.nextInt());
    dat->setReplacePrice(c.nextInt());
    dat->setSellPrice(c.nextInt());
    dat->setLootMap(c.nextInts());
    dat->setUsageDesc(parsed(c.nextText()));
    dat->setItemType(c.nextInt());
    keepRow(dat, c);
  });
}

void ItemInfoConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<ItemInfoDat*>(base);
    m_index.emplace(dat->getItemId(), dat);
  }
  // Walks the index, not m_rows, to get the items in id order. A nonzero Node wins over the type,
  // so a fragment with Node 3 goes into m_sortedItems only. With Node 0, an item that is no
  // fragment, or whose id is a placeholder, lands in no list but can still be found by id.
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

// Works on the index, so it has no effect before loadDBFromLocal(). The lists see the new texts
// too, since they point to the same rows.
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
  // SynthesisId names what a piece combines into, so this searches by value through the whole
  // index, not by key. If items 120 and 130 both have SynthesisId 45, asking for 45 returns 120.
  for (auto& entry : m_index) {
    if (entry.second->getSynthesisId() == itemId) return entry.second;
  }
  return nullptr;
}

ItemInfoConfig* GetItemInfoConfig() { return static_cast<ItemInfoConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeItemInfo)); }
