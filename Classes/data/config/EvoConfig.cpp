#include "data/config/EvoConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

EvoConfig::EvoConfig() = default;

EvoConfig::~EvoConfig() { EvoConfig::reset(); }

void EvoConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void EvoConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 9, "evolution.dat", [this](const TableRow& r) {
    auto* dat = newRow<EvoDat>();
    dat->setEvoId(r.intAt(0));
    dat->setEvoType(r.intAt(1));
    dat->setEvoItem1(r.intAt(2));
    dat->setEvoItemNum1(r.intAt(3));
    dat->setEvoItem2(r.intAt(4));
    dat->setEvoItemNum2(r.intAt(5));
    dat->setEvoItem3(r.intAt(6));
    dat->setEvoItemNum3(r.intAt(7));
    dat->setEvoCost(r.intAt(8));
    addRow(dat);
  });
}

void EvoConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<EvoDat*>(base);
    m_index.emplace(dat->getEvoId(), dat);
  }
}

EvoDat* EvoConfig::getDatById(int evoId) {
  auto it = m_index.find(evoId);
  return it == m_index.end() ? nullptr : it->second;
}

EvoConfig* GetEvoConfig() { return static_cast<EvoConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeEvo)); }
