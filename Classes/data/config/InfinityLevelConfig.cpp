/*
 * Loads the tower floors from infilevel.dat and finds them by layer id. parse() creates the rows
 * and loadDBFromLocal() indexes them; if a layer id occurs twice, the later row is the one found.
 */
#include "data/config/InfinityLevelConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

InfinityLevelConfig::InfinityLevelConfig() = default;

InfinityLevelConfig::~InfinityLevelConfig() { InfinityLevelConfig::reset(); }

void InfinityLevelConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void InfinityLevelConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 14, "infilevel.dat", [this](TableCursor& c) {
    auto* dat = newRow<InfinityLevelDat>();
    dat->setLayerId(c.nextInt());
    // The ten level ids sit between the layer id and the last three columns: 1 + 10 + 3 makes the
    // 14 asked for above. A different number of levels means changing both figures.
    for (int column = 1; column <= 10; ++column) dat->addLevel(c.nextInt());
    dat->setRewardId(c.nextInt());
    dat->setRewardNum(c.nextInt());
    dat->setQuestId(c.nextInt());
    keepRow(dat, c);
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
