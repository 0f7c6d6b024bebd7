/*
 * Turns levelstar.dat into rows and finds them by level and step. parse derives an id from both,
 * loadDBFromLocal indexes the parsed rows by that id, and getInfoByID repeats the same arithmetic,
 * so the two formulas must change together.
 */
#include "data/config/LevelStarConfig.h"

#include <climits>

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"
#include "engine/Log.h"

LevelStarConfig::LevelStarConfig() = default;

LevelStarConfig::~LevelStarConfig() { LevelStarConfig::reset(); }

// The index only points at rows held in the base class's m_rows, so it is emptied before the base
// resets.
void LevelStarConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void LevelStarConfig::parse(std::string_view text) {
  // Rows of one level standing together get the steps 0, 1, 2, ... of that level.
  int previousLevel = 0;
  int step = 0;
  TableParser::forEachRow(text, 4, "levelstar.dat", [&](const TableRow& r) {
    const int level = r.intAt(0);
    if (level == previousLevel) {
      ++step;
    } else {
      previousLevel = level;
      step = 0;
    }
    // Level 12, step 2 gives 122. Ids stay distinct for steps 0 to 9 only, as level 3, step 10
    // would give 40, the id of level 4, step 0. The sum is done in long long so that a huge level
    // reaches the range check without overflowing.
    const long long id = 10LL * level + step;
    if (id < INT_MIN || id > INT_MAX) {
      engine::logTag("config", "levelstar.dat: level %d makes no valid id; row skipped", level);
      return;
    }
    auto* dat = newRow<LevelStarDat>();
    dat->setid(static_cast<int>(id));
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
  const long long id = 10LL * level + index;
  if (id < INT_MIN || id > INT_MAX) return nullptr;
  auto it = m_index.find(static_cast<int>(id));
  return it == m_index.end() ? nullptr : it->second;
}

LevelStarConfig* GetLevelStarConfig() { return static_cast<LevelStarConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeLevelStar)); }
