/*
 * Loads the maps from mapinfo.dat and looks them up by id or by the map that precedes them. parse
 * fills the rows in column order, loadDBFromLocal indexes them, and updateLocalizedStrings then
 * adds the names, which parsing leaves unset. Lookups and names both go through the index, so they
 * find nothing until it is filled.
 */
#include "data/config/MapInfoConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

MapInfoConfig::MapInfoConfig() = default;

MapInfoConfig::~MapInfoConfig() { MapInfoConfig::reset(); }

void MapInfoConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void MapInfoConfig::parse(std::string_view text) {
  // Each read moves the cursor on by a column, so the order of these calls must match the file's
  // 23 columns.
  TableParser::forEachLine(text, 23, "mapinfo.dat", [this](TableCursor& c) {
    auto* dat = newRow<MapInfoDat>();
    dat->setMapId(c.nextInt());
    c.skip();  // the name comes from the localisation
    dat->setMapDetail(parsed(c.nextText()));
    // The file holds only the last part of the path: "12" becomes "card/middle/medium_12".
    dat->setMapIcon(TableText::Joined{"card/middle/medium_", c.nextText(), {}});
    dat->setSceneColumn(parsed(c.nextText()));
    dat->setMapType(c.nextInt());
    dat->setMapBattleType(c.nextInt());
    dat->setPreMapId(c.nextInt());
    dat->setEmbattleIds(c.nextInts());
    dat->setExp(c.nextInt());
    dat->setGainCoin(c.nextInt());
    dat->setGainLucky(c.nextInt());
    dat->setDropId(c.nextInt());
    dat->setDrawCostCoin(c.nextInt());
    dat->setDrawCostGem(c.nextInt());
    dat->setStrength(c.nextInt());
    dat->setLimit(c.nextInt());
    dat->setBuyCost(c.nextInt());
    dat->setCondition(c.nextInt());
    dat->setLootShow(c.nextInts());
    dat->setCombatValue(c.nextInt());
    dat->setFirstPassLoot(c.nextInt());
    dat->setStoryEnemyId(c.nextInt());
    keepRow(dat, c);
  });
}

void MapInfoConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<MapInfoDat*>(base);
    m_index.emplace(dat->getMapId(), dat);
  }
}

void MapInfoConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
    // The map id completes the key, so map 10203 takes its name from MapName_10203.
    entry.second->setMapName(localizedText("MapName_%d", entry.first));
  }
}

MapInfoDat* MapInfoConfig::getDatByID(int mapId) {
  auto it = m_index.find(mapId);
  return it == m_index.end() ? nullptr : it->second;
}

std::vector<MapInfoDat*> MapInfoConfig::getDatByPrevId(int mapId) {
  std::vector<MapInfoDat*> maps;
  for (auto& entry : m_index) {
    // The activity test looks at the candidate map, not at mapId, so an activity that names mapId
    // as its predecessor is left out.
    if (!entry.second->isActivity() && entry.second->getPreMapId() == mapId) maps.push_back(entry.second);
  }
  return maps;
}

MapInfoConfig* GetMapInfoConfig() { return static_cast<MapInfoConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeMapInfo)); }
