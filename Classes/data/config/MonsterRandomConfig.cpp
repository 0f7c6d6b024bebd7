/*
 * Groups the rows of monsterrd.dat into pools and returns a monster by pool id and position. parse
 * creates the rows, and loadDBFromLocal appends each to the list of its id, so a repeated id
 * extends the pool.
 */
#include "data/config/MonsterRandomConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

MonsterRandomConfig::MonsterRandomConfig() = default;

MonsterRandomConfig::~MonsterRandomConfig() { MonsterRandomConfig::reset(); }

void MonsterRandomConfig::reset() {
  m_index.recycle();
  DataBaseReader::reset();
}

void MonsterRandomConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 7, "monsterrd.dat", [this](TableCursor& c) {
    auto* dat = newRow<MonsterRandomDat>();
    dat->setId(c.nextInt());
    dat->setCardType(c.nextInt());
    dat->setCardLv(c.nextInt());
    dat->setSSkillLv(c.nextInt());
    dat->setPSkillLv(c.nextInt());
    dat->setFactor(c.nextInt());
    dat->setDropId(c.nextInt());
    keepRow(dat, c);
  });
}

void MonsterRandomConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<MonsterRandomDat*>(base);
    m_index[dat->getId()].push_back(dat);
  }
}

MonsterRandomDat* MonsterRandomConfig::getDatById(int id, int index) {
  auto it = m_index.find(id);
  // Positions start at 0: a pool of three accepts 0 to 2. The lookup uses find, as the brackets
  // used in loading would add an empty pool for an unknown id.
  if (it == m_index.end() || index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
  return it->second[index];
}

MonsterRandomConfig* GetMonsterRandomConfig() { return static_cast<MonsterRandomConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeMonsterRandom)); }
