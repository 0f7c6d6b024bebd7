#include "data/config/MapInfoConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

MapInfoConfig::MapInfoConfig() = default;

MapInfoConfig::~MapInfoConfig() { MapInfoConfig::reset(); }

void MapInfoConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void MapInfoConfig::initWithString(std::string_view text) {
  std::string icon;  // reused for every row
  TableParser::forEachRow(text, 23, "mapinfo.dat", [this, &icon](const TableRow& r) {
    auto* dat = newRow<MapInfoDat>();
    dat->setMapId(r.intAt(0));
    dat->setMapDetail(r.column(2));
    dat->setMapIcon(icon.assign("card/middle/medium_").append(r.column(3)));
    dat->setScenePictures(r.textsAt(4));
    dat->setMapType(r.intAt(5));
    dat->setMapBattleType(r.intAt(6));
    dat->setPreMapId(r.intAt(7));
    dat->setExp(r.intAt(9));
    dat->setGainCoin(r.intAt(10));
    dat->setGainLucky(r.intAt(11));
    dat->setDropId(r.intAt(12));
    dat->setDrawCostCoin(r.intAt(13));
    dat->setDrawCostGem(r.intAt(14));
    dat->setStrength(r.intAt(15));
    dat->setLimit(r.intAt(16));
    dat->setBuyCost(r.intAt(17));
    dat->setCondition(r.intAt(18));
    dat->setLootShow(r.intsAt(19));
    dat->setCombatValue(r.intAt(20));
    dat->setFirstPassLoot(r.intAt(21));
    dat->setStoryEnemyId(r.intAt(22));
    dat->setExtraNames(r.textsAt(4));
    dat->setEmbattleIds(r.intsAt(8));
    addRow(dat);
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
    if (!entry.second->isActivity() && entry.second->getPreMapId() == mapId) maps.push_back(entry.second);
  }
  return maps;
}

MapInfoConfig* GetMapInfoConfig() { return static_cast<MapInfoConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeMapInfo)); }
