/*
 * Turns the lines of shopslot.dat into slot rows and finds them by group and slot, or a whole
 * group at once. The two-level index is filled by loadDBFromLocal from the parsed rows, so lookups
 * have to wait for it. As it holds plain pointers, reset empties it before the base class resets.
 */
#include "data/config/ShopSlotConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

ShopSlotConfig::ShopSlotConfig() = default;

ShopSlotConfig::~ShopSlotConfig() { ShopSlotConfig::reset(); }

void ShopSlotConfig::reset() {
  m_index.recycle();
  DataBaseReader::reset();
}

void ShopSlotConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 6, "shopslot.dat", [this](TableCursor& c) {
    auto* dat = newRow<ShopSlotDat>();
    dat->setGroupId(c.nextInt());
    dat->setSlotId(c.nextInt());
    dat->setRandomId(c.nextInt());
    dat->setCanRefresh(c.nextInt());
    dat->setCondition(c.nextInt());
    dat->setParam(c.nextInt());
    keepRow(dat, c);
  });
}

void ShopSlotConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<ShopSlotDat*>(base);
    // Rows (3, 1) and (3, 2) end up side by side under group 3; a second row for (3, 1) replaces
    // the first.
    m_index[dat->getGroupId()][dat->getSlotId()] = dat;
  }
}

ShopSlotDat* ShopSlotConfig::getInfo(int groupId, int slotId) {
  auto group = m_index.find(groupId);
  if (group == m_index.end()) return nullptr;
  auto slot = group->second.find(slotId);
  return slot == group->second.end() ? nullptr : slot->second;
}

const RowIndex<ShopSlotDat*>& ShopSlotConfig::getInfo(int groupId) {
  // Static, so the reference returned for an unknown group stays valid after the call.
  static const RowIndex<ShopSlotDat*> kNone;
  const RowIndex<ShopSlotDat*>* group = m_index.lookup(groupId);
  return group ? *group : kNone;
}

ShopSlotConfig* GetShopSlotConfig() { return static_cast<ShopSlotConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeShopSlot)); }
