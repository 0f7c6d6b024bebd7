/*
 * Maps a star count to its coins from the two columns of mapstar.dat. parse creates the rows,
 * loadDBFromLocal indexes them by star count, and both lookups use that index.
 */
#include "data/config/MapStarConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

MapStarConfig::MapStarConfig() = default;

MapStarConfig::~MapStarConfig() { MapStarConfig::reset(); }

// Index entries point into the base's rows, so they go first.
void MapStarConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void MapStarConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 2, "mapstar.dat", [this](TableCursor& c) {
    auto* dat = newRow<MapStarDat>();
    dat->setStarNum(c.nextInt());
    dat->setCoin(c.nextInt());
    keepRow(dat, c);
  });
}

void MapStarConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<MapStarDat*>(base);
    m_index.emplace(dat->getStarNum(), dat);
  }
}

MapStarDat* MapStarConfig::getDatByStarNum(int stars) {
  auto it = m_index.find(stars);
  return it == m_index.end() ? nullptr : it->second;
}

int MapStarConfig::getCoinByStarNum(int stars) {
  MapStarDat* dat = getDatByStarNum(stars);
  // A missing row and a row worth 0 coins look the same here; getDatByStarNum tells them apart.
  return dat ? dat->getCoin() : 0;
}

MapStarConfig* GetMapStarConfig() { return static_cast<MapStarConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeMapStar)); }
