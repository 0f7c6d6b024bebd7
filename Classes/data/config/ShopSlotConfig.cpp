#include "data/config/ShopSlotConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

ShopSlotConfig::ShopSlotConfig() = default;

ShopSlotConfig::~ShopSlotConfig() { ShopSlotConfig::reset(); }

void ShopSlotConfig::reset() {
  m_index.recycle();
  DataBaseReader::reset();
}

void ShopSlotConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 6, "shopslot.dat", [this](const TableRow& r) {
    auto* dat = newRow<ShopSlotDat>();
    dat->setGroupId(r.intAt(0));
    dat->setSlotId(r.intAt(1));
    dat->setRandomId(r.intAt(2));
    dat->setCanRefresh(r.intAt(3));
    dat->setCondition(r.intAt(4));
    dat->setParam(r.intAt(5));
    addRow(dat);
  });
}

void ShopSlotConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<ShopSlotDat*>(base);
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
  static const RowIndex<ShopSlotDat*> kNone;
  const RowIndex<ShopSlotDat*>* group = m_index.lookup(groupId);
  return group ? *group : kNone;
}

ShopSlotConfig* GetShopSlotConfig() { return static_cast<ShopSlotConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeShopSlot)); }
