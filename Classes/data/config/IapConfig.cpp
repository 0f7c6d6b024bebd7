#include "data/config/IapConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

IapConfig::IapConfig() = default;

IapConfig::~IapConfig() { IapConfig::reset(); }

void IapConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void IapConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 9, "iap.dat", [this](const TableRow& r) {
    auto* dat = newRow<IapDat>();
    dat->setIapId(r.intAt(0));
    dat->setIapName(r.column(1));
    dat->setIapDesc(r.column(2));
    dat->setIapType(r.intAt(3));
    dat->setIsRecommand(r.intAt(4));
    dat->setPrice(r.intAt(5));
    dat->setGem(r.intAt(6));
    dat->setExtraGem(r.intAt(7));
    dat->setPerDayGem(r.intAt(8));
    addRow(dat);
  });
}

void IapConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<IapDat*>(base);
    m_index[dat->getIapId()] = dat;
  }
}

IapDat* IapConfig::getDatById(int iapId) {
  auto it = m_index.find(iapId);
  return it == m_index.end() ? nullptr : it->second;
}

IapConfig* GetIapConfig() { return static_cast<IapConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeIap)); }
