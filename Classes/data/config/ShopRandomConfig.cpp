/*
 * Turns the lines of shoprandom.dat into goods rows and finds them by id. The rows made by parse
 * become visible to getInfo once loadDBFromLocal has indexed them. The index holds plain pointers,
 * so reset empties it before the base class resets.
 */
#include "data/config/ShopRandomConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

ShopRandomConfig::ShopRandomConfig() = default;

ShopRandomConfig::~ShopRandomConfig() { ShopRandomConfig::reset(); }

void ShopRandomConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void ShopRandomConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 6, "shoprandom.dat", [this](TableCursor& c) {
    const int randomId = c.nextInt();
    // Only ids 200 to 299 are shop goods; other rows belong to other tools.
    if (randomId < 200 || randomId > 299) return;
    // Made after the id check, so a rejected line creates no row: 199 and 300 stop above, 200 and
    // 299 get here.
    auto* dat = newRow<ShopRandomDat>();
    dat->setRandomId(randomId);
    dat->setItemId(c.nextInt());
    dat->setItemCount(c.nextInt());
    dat->setBuyCountLimit(c.nextInt());
    const std::vector<int>& price = c.nextInts();
    // A list {2, 50} gives type 2 and price 50, {2} gives type 2 and price 0, and an empty list
    // gives 0 for both.
    dat->setPriceType(price.size() > 0 ? price[0] : 0);
    dat->setPrice(price.size() > 1 ? price[1] : 0);
    dat->setPriceDelta(c.nextInt());
    keepRow(dat, c);
  });
}

void ShopRandomConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<ShopRandomDat*>(base);
    m_index[dat->getRandomId()] = dat;
  }
}

ShopRandomDat* ShopRandomConfig::getInfo(int randomId) {
  auto it = m_index.find(randomId);
  return it == m_index.end() ? nullptr : it->second;
}

ShopRandomConfig* GetShopRandomConfig() { return static_cast<ShopRandomConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeShopRandom)); }
