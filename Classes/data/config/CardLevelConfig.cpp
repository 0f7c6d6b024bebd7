#include "data/config/CardLevelConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

CardLevelConfig::CardLevelConfig() = default;

CardLevelConfig::~CardLevelConfig() { CardLevelConfig::reset(); }

void CardLevelConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void CardLevelConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 4, "cardlevel.dat", [this](const TableRow& r) {
    auto* dat = newRow<CardLevelDat>();
    dat->setLevel(r.intAt(0));
    dat->setNeedExp(r.intAt(1));
    dat->setTotalExp(r.intAt(2));
    dat->setCost(r.intAt(3));
    addRow(dat);
  });
}

void CardLevelConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<CardLevelDat*>(base);
    m_index.emplace(dat->getLevel(), dat);
  }
}

CardLevelDat* CardLevelConfig::getDatByLevel(int level) {
  auto it = m_index.find(level);
  return it == m_index.end() ? nullptr : it->second;
}

CardLevelConfig* GetCardLevelConfig() { return static_cast<CardLevelConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeCardLevel)); }
