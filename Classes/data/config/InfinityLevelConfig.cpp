#include "data/config/InfinityLevelConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

InfinityLevelConfig::InfinityLevelConfig() = default;

InfinityLevelConfig::~InfinityLevelConfig() { InfinityLevelConfig::reset(); }

void InfinityLevelConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void InfinityLevelConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 14, "infilevel.dat", [this](const TableRow& r) {
    auto* dat = newRow<InfinityLevelDat>();
    dat->setLayerId(r.intAt(0));
    for (int column = 1; column <= 10; ++column) dat->addLevel(r.intAt(column));
    dat->setRewardId(r.intAt(11));
    dat->setRewardNum(r.intAt(12));
    dat->setQuestId(r.intAt(13));
    addRow(dat);
  });
}

void InfinityLevelConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<InfinityLevelDat*>(base);
    m_index[dat->getLayerId()] = dat;
  }
}

InfinityLevelDat* InfinityLevelConfig::getDatById(int layerId) {
  auto it = m_index.find(layerId);
  return it == m_index.end() ? nullptr : it->second;
}

InfinityLevelConfig* GetInfLevelConfig() { return static_cast<InfinityLevelConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeInfinityLevel)); }
