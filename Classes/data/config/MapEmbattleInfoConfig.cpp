/*
 * Reads monster placements from monstergroup.dat and hands them out by formation. loadDBFromLocal
 * copies the row pointers that parse left in m_rows into m_list, which getFormation then filters.
 */
#include "data/config/MapEmbattleInfoConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

MapEmbattleInfoConfig::MapEmbattleInfoConfig() = default;

MapEmbattleInfoConfig::~MapEmbattleInfoConfig() { MapEmbattleInfoConfig::reset(); }

void MapEmbattleInfoConfig::reset() {
  m_list.clear();
  DataBaseReader::reset();
}

void MapEmbattleInfoConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 4, "monstergroup.dat", [this](TableCursor& c) {
    auto* dat = newRow<MapEmbattleInfoDat>();
    dat->setEmbattleId(c.nextInt());
    dat->setRow(c.nextInt());
    dat->setColumn(c.nextInt());
    dat->setMonsterId(c.nextInt());
    keepRow(dat, c);
  });
}

void MapEmbattleInfoConfig::loadDBFromLocal() {
  // Rows are appended, so a second call without a reset in between would list each placement
  // twice.
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<MapEmbattleInfoDat*>(base);
    m_list.push_back(dat);
  }
}

// Scans the whole list on each call. The returned vector is the caller's, but its pointers still
// refer to the table's rows.
std::vector<MapEmbattleInfoDat*> MapEmbattleInfoConfig::getFormation(int embattleId) const {
  std::vector<MapEmbattleInfoDat*> rows;
  for (MapEmbattleInfoDat* dat : m_list) {
    if (dat->getEmbattleId() == embattleId) rows.push_back(dat);
  }
  return rows;
}

MapEmbattleInfoConfig* GetMapEmbattleInfoConfig() { return static_cast<MapEmbattleInfoConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeMapEmbattleInfo)); }
