/*
 * Loads the evolution recipes from evolution.dat and looks them up by id. parse() only creates the
 * rows; they can be found once loadDBFromLocal() has put them in m_index, which reset() empties
 * again.
 */
#include "data/config/EvoConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

EvoConfig::EvoConfig() = default;

EvoConfig::~EvoConfig() { EvoConfig::reset(); }

void EvoConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void EvoConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 9, "evolution.dat", [this](TableCursor& c) {
    auto* dat = newRow<EvoDat>();
    dat->setEvoId(c.nextInt());
    dat->setEvoType(c.nextInt());
    // Columns 3 to 8 alternate item and count for three ingredients, so each count has to be read
    // right after its item.
    dat->setEvoItem1(c.nextInt());
    dat->setEvoItemNum1(c.nextInt());
    dat->setEvoItem2(c.nextInt());
    dat->setEvoItemNum2(c.nextInt());
    dat->setEvoItem3(c.nextInt());
    dat->setEvoItemNum3(c.nextInt());
    dat->setEvoCost(c.nextInt());
    keepRow(dat, c);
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
