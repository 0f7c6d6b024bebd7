/*
 * Loads the purchase offers from iap.dat, two text columns among seven integers, and finds them by
 * id. parse() creates the rows and loadDBFromLocal() indexes them, so lookups work only after
 * both.
 */
#include "data/config/IapConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

IapConfig::IapConfig() = default;

IapConfig::~IapConfig() { IapConfig::reset(); }

void IapConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void IapConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 9, "iap.dat", [this](TableCursor& c) {
    auto* dat = newRow<IapDat>();
    dat->setIapId(c.nextInt());
    dat->setIapName(parsed(c.nextText()));
    dat->setIapDesc(parsed(c.nextText()));
    dat->setIapType(c.nextInt());
    dat->setIsRecommand(c.nextInt());
    dat->setPrice(c.nextInt());
    dat->setGem(c.nextInt());
    dat->setExtraGem(c.nextInt());
    dat->setPerDayGem(c.nextInt());
    keepRow(dat, c);
  });
}

void IapConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<IapDat*>(base);
    // Assignment, so when two rows share an id the later one is found; the earlier one merely
    // stays in m_rows.
    m_index[dat->getIapId()] = dat;
  }
}

IapDat* IapConfig::getDatById(int iapId) {
  auto it = m_index.find(iapId);
  return it == m_index.end() ? nullptr : it->second;
}

IapConfig* GetIapConfig() { return static_cast<IapConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeIap)); }
