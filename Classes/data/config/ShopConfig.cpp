/*
 * Loads shop.dat and finds a shop's refresh rules by shop type. Rows without a refresh currency
 * are dropped in parse, so loadDBFromLocal never indexes them and getShopInfo returns null for
 * them.
 */
#include "data/config/ShopConfig.h"

#include "data/config/ConfigManager.h"
#include "engine/Log.h"
#include "data/config/TableParser.h"

ShopConfig::ShopConfig() = default;

ShopConfig::~ShopConfig() { ShopConfig::reset(); }

void ShopConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void ShopConfig::parse(std::string_view text) {
  TableParser::forEachRow(text, 9, "shop.dat", [this](const TableRow& r) {
    const std::vector<int>& refreshCost = r.intsAt(2);
    // Tested before newRow, so a skipped line leaves no half-filled row, and refreshCost[0] below
    // has an element to read.
    if (refreshCost.empty()) {
      engine::logTag("config", "shop.dat: shop %d has no refresh currency; row skipped", r.intAt(0));
      return;
    }
    auto* dat = newRow<ShopDat>();
    dat->setShopType(r.intAt(0));
    dat->setGroupId(r.intAt(1));
    dat->setRefreshCostType(refreshCost[0]);
    // A column holding 3 and 50 gives type 3 and cost 50; 3 alone gives cost 0.
    dat->setRefreshCost(refreshCost.size() > 1 ? refreshCost[1] : 0);
    dat->setFreeRefreshNum(r.intAt(3));
    dat->setRefreshTime1(r.column(4));
    dat->setRefreshTime2(r.column(5));
    dat->setRefreshTime3(r.column(6));
    dat->setRefreshTime4(r.column(7));
    dat->setRefreshTime5(r.column(8));
    addRow(dat);
  });
}

void ShopConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<ShopDat*>(base);
    // The last row of a shop type wins.
    m_index[dat->getShopType()] = dat;
  }
}

ShopDat* ShopConfig::getShopInfo(int shopType) {
  auto it = m_index.find(shopType);
  return it == m_index.end() ? nullptr : it->second;
}

ShopConfig* GetShopConfig() { return static_cast<ShopConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeShop)); }
