#include "data/config/LevelStarConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

LevelStarConfig::LevelStarConfig() = default;

LevelStarConfig::~LevelStarConfig() { LevelStarConfig::reset(); }

void LevelStarConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void LevelStarConfig::initWithString(const std::string& text) {
  // Rows of one level standing together get the steps 0, 1, 2, ... of that level.
  int previousLevel = 0;
  int step = 0;
  TableParser::forEachRow(text, 4, "levelstar.dat", [&](const TableRow& r) {
    auto* dat = new LevelStarDat();
    const int level = r.intAt(0);
    if (level == previousLevel) {
      ++step;
    } else {
      previousLevel = level;
      step = 0;
    }
    dat->setid(level * 10 + step);
    dat->setLevel(r.intAt(0));
    dat->setTargetStar(r.intAt(1));
    dat->setRewardID(r.intAt(2));
    dat->setRewardCount(r.intAt(3));
    addRow(dat);
  });
}

void LevelStarConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<LevelStarDat*>(base);
    m_index[dat->getid()] = dat;
  }
}

LevelStarDat* LevelStarConfig::getInfoByID(int level, int index) {
  auto it = m_index.find(level * 10 + index);
  return it == m_index.end() ? nullptr : it->second;
}

LevelStarConfig* GetLevelStarConfig() { return static_cast<LevelStarConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeLevelStar)); }
